/*
 * Bounds the time a connection may take. The listener hands each accepted socket to the thread
 * pool as a job; the job reaches process_and_close_socket, which wraps the socket in a
 * DeadlineStream for httplib to read the request from and write the answer to. Sockets being
 * served are listed in open_ under the server's mutex, so another thread can break them through
 * Cut while closing stays with the thread that serves them. The pool guards its queue with a
 * separate mutex.
 */
#include "tools/server/GuardedHttpServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;

// A pool that grows by one thread whenever a connection comes and none is idle, up to
// its size; a connection beyond that waits for a thread to come free.
class GuardedHttpServer::Threads : public httplib::TaskQueue {
  public:
    explicit Threads(std::size_t max) : max_(max) {}

    void enqueue(std::function<void()> fn) override {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(fn));
        // A thread that was notified but has not woken yet still counts in idle_, and its job is
        // still in jobs_, so the two are compared instead of testing idle_ for zero. With one idle
        // thread, a first job gives 1 > 1 and starts nothing; a second before the wake gives 2 > 1
        // and starts a thread.
        if (jobs_.size() > idle_ && threads_.size() < max_)
            threads_.emplace_back([this] { Work(); });
        changed_.notify_one();
    }
    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        changed_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

  private:
    void Work() {
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock lock(mutex_);
                ++idle_;
                changed_.wait(lock, [this] { return !jobs_.empty() || ending_; });
                --idle_;
                // Woken with an empty queue means ending_ is set. Jobs still queued at shutdown
                // run first, so their sockets are served and closed too.
                if (jobs_.empty()) return;
                fn = std::move(jobs_.front());
                jobs_.pop_front();
            }
            fn();
        }
    }

    const std::size_t max_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool ending_ = false;
};

// The socket as httplib reads and writes it, against two deadlines: one for the whole
// request from the moment the connection is served, one for the whole answer from its
// first byte.
class GuardedHttpServer::DeadlineStream : public httplib::Stream {
  public:
    DeadlineStream(socket_t sock, std::chrono::milliseconds readLimit,
                   std::chrono::milliseconds writeLimit)
        : sock_(sock), readBy_(Clock::now() + readLimit), writeLimit_(writeLimit) {}

    bool is_readable() const override { return have_ < got_ || Wait(POLLIN, readBy_); }
    bool is_writable() const override {
        return Wait(POLLOUT, writing_ ? writeBy_ : Clock::now() + writeLimit_);
    }

    ssize_t read(char* ptr, std::size_t size) override {
        // The socket is touched only once the buffer is used up. A 0 (the client closed its end)
        // or an error from recv leaves have_ equal to got_, so the buffer still counts as empty.
        if (have_ == got_) {
            if (!Wait(POLLIN, readBy_)) return -1;
            ssize_t n = ::recv(sock_, buffer_, sizeof buffer_, 0);
            if (n <= 0) return n;
            have_ = 0;
            got_ = static_cast<std::size_t>(n);
        }
        std::size_t n = std::min(size, got_ - have_);
        std::memcpy(ptr, buffer_ + have_, n);
        have_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, std::size_t size) override {
        // Only the first write sets the deadline; later ones share it, so an answer sent in many
        // pieces gets no extra time.
        if (!writing_) {
            writing_ = true;
            writeBy_ = Clock::now() + writeLimit_;
        }
        if (!Wait(POLLOUT, writeBy_)) return -1;
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        Address(&getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        Address(&getsockname, ip, port);
    }
    socket_t socket() const override { return sock_; }

  private:
    bool Wait(short events, Clock::time_point by) const {
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(by - Clock::now());
            if (left.count() <= 0) return false;
            pollfd p{sock_, events, 0};
            // Polls in slices of at most a second and works out the rest anew each round: 2500 ms
            // left means about 1000, 1000 and 500. An interrupted poll goes round again without
            // moving the deadline.
            int n = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
            if (n > 0) return true;
            if (n < 0 && errno != EINTR) return false;
        }
    }
    void Address(int (*get)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage a{};
        socklen_t length = sizeof a;
        ip.clear();
        port = 0;
        if (get(sock_, reinterpret_cast<sockaddr*>(&a), &length) != 0) return;
        char text[INET6_ADDRSTRLEN] = {};
        if (a.ss_family == AF_INET) {
            auto* v4 = reinterpret_cast<sockaddr_in*>(&a);
            inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
            port = ntohs(v4->sin_port);
        } else if (a.ss_family == AF_INET6) {
            auto* v6 = reinterpret_cast<sockaddr_in6*>(&a);
            inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
            port = ntohs(v6->sin6_port);
        }
        ip = text;
    }

    socket_t sock_;
    Clock::time_point readBy_;
    std::chrono::milliseconds writeLimit_;
    bool writing_ = false;
    Clock::time_point writeBy_;
    char buffer_[4096];
    std::size_t have_ = 0, got_ = 0;  // the unread part of buffer_
};

GuardedHttpServer::GuardedHttpServer(std::chrono::milliseconds readLimit,
                                     std::chrono::milliseconds writeLimit)
    : readLimit_(readLimit), writeLimit_(writeLimit) {
    new_task_queue = [] { return new Threads(kMaxThreads); };
}

int GuardedHttpServer::Bind(const std::string& host, int port) {
    if (port == 0) {
        port = bind_to_any_port(host);
    } else if (!bind_to_port(host, port)) {
        port = -1;
    }
    // httplib listens with a backlog of 5: a burst of clients would wait for SYN resends.
    if (port > 0) ::listen(svr_sock_, SOMAXCONN);
    return port;
}

void GuardedHttpServer::Cut() {
    std::lock_guard lock(mutex_);
    cut_ = true;
    // Shutdown wakes a thread blocked in poll but keeps the descriptor open, so its number cannot
    // pass to another connection while in use.
    for (socket_t s : open_) ::shutdown(s, SHUT_RDWR);
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    std::list<socket_t>::iterator entry;
    {
        std::lock_guard lock(mutex_);
        // Checked under the same lock as the insertion: a socket is either in the list when Cut
        // walks it or sees cut_ here.
        if (cut_) ::shutdown(sock, SHUT_RDWR);
        entry = open_.insert(open_.end(), sock);
    }
    bool ok;
    {
        DeadlineStream stream(sock, readLimit_, writeLimit_);
        bool closed = false;
        ok = process_request(stream, true, closed, [](httplib::Request&) {});
    }
    {
        std::lock_guard lock(mutex_);
        // Must come before the close: once closed, the number may be given to a new connection,
        // and Cut would shut down the wrong one.
        open_.erase(entry);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}
