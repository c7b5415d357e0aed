#pragma once
#include <httplib.h>

#include <chrono>
#include <list>
#include <mutex>

// An httplib server that slow or silent clients cannot hold up. Every connection has a
// thread of its own (up to kMaxThreads at once, kept for the next when idle), and
// reading a request may take `readLimit` and writing its answer `writeLimit` in all,
// however slowly the client trickles its bytes; the time a handler takes in between is
// the handler's own. One request per connection. Cut() ends every connection at once.
class GuardedHttpServer : public httplib::Server {
  public:
    static constexpr std::size_t kMaxThreads = 64;

    GuardedHttpServer(std::chrono::milliseconds readLimit, std::chrono::milliseconds writeLimit);
    GuardedHttpServer(const GuardedHttpServer&) = delete;
    GuardedHttpServer& operator=(const GuardedHttpServer&) = delete;

    // Binds `host` at `port` (0: a free one) with room for many connections waiting to be
    // accepted; the port, or -1.
    int Bind(const std::string& host, int port);
    // Closes the connections in flight and every one accepted from now on.
    void Cut();

  private:
    class Threads;
    class DeadlineStream;

    bool process_and_close_socket(socket_t sock) override;

    std::chrono::milliseconds readLimit_;
    std::chrono::milliseconds writeLimit_;
    std::mutex mutex_;
    std::list<socket_t> open_;  // the sockets being served, each closed only by its server
    bool cut_ = false;
};
