#pragma once
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/HttpClient.hpp"

namespace testing_support {

// A cpp-httplib server on 127.0.0.1 at a free port, listening on its own thread while
// the object lives. Add routes to `server` before calling Start().
class LocalServer {
  public:
    httplib::Server server;

    // One answer per connection, so stopping never waits for an idle client; threads
    // enough to hold more requests at once than a client should send.
    LocalServer() {
        server.set_keep_alive_max_count(1);
        server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    }
    ~LocalServer() { Stop(); }

    // False when no port could be bound.
    bool Start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return server.is_running();
    }
    void Stop() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    int port_ = 0;
    std::thread thread_;
};

// Delivers the client's results until `done` holds or `limit` passes; true if it held.
template <class F>
bool DeliverUntil(platform::HttpClient& client, F done,
                  std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        client.Deliver();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace testing_support
