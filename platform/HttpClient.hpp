#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

struct HttpResponse {
    bool ok = false;  // the transfer completed with a 2xx status
    long status = 0;  // 0 when no answer came
    std::string body;
    std::string error;  // why it failed, naming the address
};

struct HttpRequest {
    std::string url;
    std::size_t maxBytes = 256u << 10;  // a larger answer is refused
    long connectTimeoutMs = 5000;
    long timeoutMs = 15000;  // the whole transfer
    // Certificate authorities (PEM) trusted for https instead of the system's, for a
    // server under an authority of its own; empty: the system's. The host name is checked
    // against the certificate either way. A browser keeps to its own store.
    std::string trustedCaPem{};
};

class HttpTransport;

// GET over http and https on one worker thread, up to kMaxInFlight transfers in flight at
// once (later ones wait their turn, in order, and their timeouts start with them). TLS
// peers are verified against the host name asked for, redirects are followed a few times
// and only to http or https.
// Callbacks never run on the worker: Deliver(), called between frames, runs those of
// finished requests on the calling thread, so game code needs no locks.
class HttpClient {
  public:
    static constexpr std::size_t kJsonLimit = 256u << 10;
    static constexpr std::size_t kImageLimit = 4u << 20;
    static constexpr long kMaxRedirects = 3;
    // Each transfer holds a connection, and so a file descriptor the game's fonts and
    // pictures need too: however many requests a server's answer asks for, this many at most.
    static constexpr std::size_t kMaxInFlight = 8;

    using Callback = std::function<void(const HttpResponse&)>;
    // Makes the transport on the worker's first request; nullptr (with `error` saying
    // why) leaves the client offline: every request fails with that reason.
    using TransportMaker = std::function<std::unique_ptr<HttpTransport>(std::string& error)>;
    // Where the transfers move: on a worker thread of the client's own, or on the
    // caller's thread, begun by Get() and moved along without waiting by each Deliver()
    // (in a page, which has no thread to spare, once a frame).
    enum class Driving { Worker, Deliver };

    // Over the network module (HttpTransportModule) on a worker; in a page, over the
    // browser's fetch (FetchTransport), driven by Deliver().
    HttpClient();
    explicit HttpClient(TransportMaker makeTransport, Driving driving = Driving::Worker);
    ~HttpClient();  // Shutdown()
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET. The worker thread starts with the first request and loads the
    // transport, so a game that asks for nothing never touches the network nor loads it. An address
    // that is not http or https fails without any transfer (its callback runs at the next Deliver).
    void Get(HttpRequest request, Callback done);
    // Runs the callbacks of the requests that finished since the last call; returns how
    // many ran. A callback may start new requests.
    int Deliver();
    // Requests started whose callbacks have not run yet.
    std::size_t Pending() const;
    // Requests started since the client was made, finished or not.
    std::size_t Started() const;

    // Abandons the transfers in flight (their callbacks never run) and joins the worker.
    // Later requests fail at once. Safe to call more than once.
    void Shutdown();
    // Abandons the transfers in flight as Shutdown does, then takes requests again as a
    // fresh client: none started, the worker started again by the next request.
    void Reset();

    // The client the game uses; GameApp delivers it between frames and shuts it at exit.
    static HttpClient& Global();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
