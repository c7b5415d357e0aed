/*
 * Carries out HTTP requests for the game and hands the answers back on whichever thread calls
 * Deliver. Get wraps a request in a Transfer, which an HttpTransport moves either on a worker
 * thread or, with Driving::Deliver, inside the calls to Get and Deliver themselves. Complete then
 * turns the raw outcome into a response and the transfer waits in `finished`, so callbacks run in
 * Deliver and not in Get. One mutex guards the queues and counters that the threads share.
 * Shutdown drops whatever is undelivered without calling back, and requests are then refused until
 * Reset.
 */
#include "platform/HttpClient.hpp"

#include <atomic>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/HttpTransport.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/web/FetchTransport.hpp"
#else
#include "platform/HttpTransportModule.hpp"
#endif
#include "platform/Log.hpp"
#include "platform/Url.hpp"

namespace platform {

namespace {

// Lives on the heap behind a unique_ptr because the transport is given the address of `net`:
// moving the pointer between queues leaves that address unchanged, and TakeFinished later finds
// the transfer by it.
struct Transfer {
    HttpTransfer net;
    HttpClient::Callback done;
    HttpResponse response;
};

// The game's answer from the transport's raw outcome.
void Complete(Transfer& t) {
    const HttpTransfer& n = t.net;
    HttpResponse& r = t.response;
    const std::string where = WithoutQuery(n.request.url);
    r.status = n.status;
    // The first match wins: a transfer marked too large is reported so even if it also has a
    // failure text, and the status is judged only when neither applies. A 204 is ok, a 304 is an
    // error that still carries its status, and the body is handed over only on success.
    if (n.tooLarge) {
        r.error = "answer from " + where + " is larger than " + std::to_string(n.request.maxBytes) +
                  " bytes";
    } else if (!n.failure.empty()) {
        r.error = "request to " + where + " failed: " + n.failure;
    } else if (r.status < 200 || r.status >= 300) {
        r.error = "request to " + where + " answered HTTP " + std::to_string(r.status);
    } else {
        r.ok = true;
        r.body = std::move(t.net.body);
    }
}

// The transport, or nullptr with `why` saying why there is none (logged: the game plays
// offline from then on).
std::unique_ptr<HttpTransport> MakeTransport(const HttpClient::TransportMaker& make,
                                             std::string& why) {
    std::unique_ptr<HttpTransport> net;
    // MakeTransport also runs on the worker, where an exception leaving the thread function would
    // end the process, so a std::exception becomes a reason text here.
    try {
        net = make(why);
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!net) {
        // The reason must not stay empty: callers store it in `offline`, and Get takes a non-empty
        // `offline` as the sign that there is no transport.
        if (why.empty()) why = "no network transport";
        LogError("HTTP: " + why + "; the game plays offline");
    }
    return net;
}

// Takes the transfer `done` points into out of `active`; nullptr when it is not there.
std::unique_ptr<Transfer> TakeFinished(std::vector<std::unique_ptr<Transfer>>& active,
                                       const HttpTransfer* done) {
    for (std::size_t i = 0; i < active.size(); ++i) {
        if (&active[i]->net != done) continue;
        std::unique_ptr<Transfer> t = std::move(active[i]);
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
        return t;
    }
    return nullptr;
}

}  // namespace

struct HttpClient::Impl {
    TransportMaker makeTransport;
    Driving driving = Driving::Worker;
    mutable std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;   // waiting for the worker
    std::vector<std::unique_ptr<Transfer>> finished;  // waiting for Deliver
    // Covers a request at every stage: queued, in flight or finished. Refused requests count too,
    // until Deliver takes them.
    std::size_t pending = 0;                          // started, not yet delivered
    std::size_t started = 0;
    std::thread worker;
    // Not owning. Set and cleared under `mutex`, so whoever holds the lock and finds it non-null
    // can call Wake on a live transport.
    HttpTransport* transport = nullptr;  // the worker's, once made
    std::string offline;                 // why no transport could be made
    std::atomic<bool> stopping{false};
    bool shutDown = false;
    // Driving::Deliver: the transfers in flight, and the transport that moves them
    // (declared after them: it goes first).
    std::vector<std::unique_ptr<Transfer>> here;
    std::unique_ptr<HttpTransport> hereTransport;

    void Run();
    void Loop(HttpTransport& net, std::vector<std::unique_ptr<Transfer>>& active);
    void BeginHere(std::unique_ptr<Transfer> t);
    void StartHere();
    void MoveHere();
};

#ifdef __EMSCRIPTEN__
HttpClient::HttpClient() : HttpClient(&FetchTransport::Make, Driving::Deliver) {}
#else
HttpClient::HttpClient() : HttpClient(&HttpTransportModule::Make) {}
#endif

HttpClient::HttpClient(TransportMaker makeTransport, Driving driving)
    : impl_(std::make_unique<Impl>()) {
    impl_->makeTransport = std::move(makeTransport);
    impl_->driving = driving;
}

HttpClient::~HttpClient() {
    Shutdown();
}

void HttpClient::Get(HttpRequest request, Callback done) {
    auto t = std::make_unique<Transfer>();
    t->net.request = std::move(request);
    t->done = std::move(done);
    std::lock_guard lock(impl_->mutex);
    ++impl_->pending;
    ++impl_->started;
    const std::string& url = t->net.request.url;
    if (impl_->shutDown || !IsWebUrl(url)) {
        t->response.error = impl_->shutDown ? "HTTP client is shut down: " + WithoutQuery(url)
                                            : "not an http or https address: \"" + url + "\"";
        impl_->finished.push_back(std::move(t));
        return;
    }
    // Being offline lasts until Reset: each later request fails at once with the same reason,
    // through Complete, so its message has the usual form.
    if (!impl_->offline.empty()) {
        t->net.failure = impl_->offline;
        Complete(*t);
        impl_->finished.push_back(std::move(t));
        return;
    }
    if (impl_->driving == Driving::Deliver) {
        impl_->BeginHere(std::move(t));
        return;
    }

    // The thread starts with the first request that needs it. It holds a raw Impl pointer, which
    // stays valid because Shutdown joins the thread before Reset or the destructor frees the Impl.
    if (!impl_->worker.joinable()) {
        try {
            impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
        } catch (const std::system_error& e) {
            // No thread to be had (a page built without threads): offline, not a throw
            // into the game's frame.
            impl_->offline = std::string("no thread for the network: ") + e.what();
            LogError("HTTP: " + impl_->offline + "; the game plays offline");
            t->net.failure = impl_->offline;
            Complete(*t);
            impl_->finished.push_back(std::move(t));
            return;
        }
    }
    impl_->incoming.push_back(std::move(t));
    if (impl_->transport) impl_->transport->Wake();
}

int HttpClient::Deliver() {
    if (impl_->driving == Driving::Deliver) impl_->MoveHere();
    std::vector<std::unique_ptr<Transfer>> ready;
    {
        std::lock_guard lock(impl_->mutex);
        // Swapping the queue out lets callbacks run without the lock, so one may call Get, which
        // locks the same non-recursive mutex. Anything that finishes meanwhile waits for the next
        // Deliver.
        ready.swap(impl_->finished);
    }
    for (auto& t : ready) {
        {
            std::lock_guard lock(impl_->mutex);
            // Lowered before the callback, which therefore no longer counts itself: with a single
            // request, Pending() is 1 before Deliver and 0 inside its callback.
            --impl_->pending;
        }
        if (!t->done) continue;
        // A std::exception from one callback is logged and the loop goes on, so the other answers
        // already taken from the queue still arrive.
        try {
            t->done(t->response);
        } catch (const std::exception& e) {
            LogError("HTTP callback for " + WithoutQuery(t->net.request.url) +
                     " failed: " + e.what());
        }
    }
    return static_cast<int>(ready.size());
}

std::size_t HttpClient::Pending() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->pending;
}

std::size_t HttpClient::Started() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->started;
}

void HttpClient::Shutdown() {
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->shutDown) return;
        impl_->shutDown = true;
        impl_->stopping = true;
        if (impl_->transport) impl_->transport->Wake();
    }
    // Joined without the lock, since the worker needs the mutex to finish its round and would
    // otherwise never end.
    if (impl_->worker.joinable()) impl_->worker.join();
    std::lock_guard lock(impl_->mutex);
    impl_->hereTransport.reset();  // abandons the transfers in flight, then they go
    impl_->here.clear();
    impl_->incoming.clear();
    impl_->finished.clear();
    impl_->pending = 0;
}

void HttpClient::Reset() {
    Shutdown();
    auto fresh = std::make_unique<Impl>();
    fresh->makeTransport = std::move(impl_->makeTransport);
    fresh->driving = impl_->driving;
    // A new Impl starts with zero counters and an empty `offline`, so the next request tries to
    // make a transport again.
    impl_ = std::move(fresh);
}

HttpClient& HttpClient::Global() {
    static HttpClient client;
    return client;
}

void HttpClient::Impl::Run() {
    // Loading the transport takes a while (libcurl brings many libraries): it happens
    // here, off the game's thread, and the requests made meanwhile wait in `incoming`.
    std::vector<std::unique_ptr<Transfer>> active;  // outlives the transport that points in
    std::string why;
    std::unique_ptr<HttpTransport> net = MakeTransport(makeTransport, why);
    if (!net) {
        // Setting `offline` and emptying `incoming` under one lock leaves no gap: a request is
        // either failed here or sees `offline` in Get.
        std::lock_guard lock(mutex);
        offline = why;
        for (auto& t : incoming) {
            t->net.failure = offline;
            Complete(*t);
            finished.push_back(std::move(t));
        }
        incoming.clear();
        return;
    }
    {
        std::lock_guard lock(mutex);
        transport = net.get();
    }
    Loop(*net, active);
    {
        std::lock_guard lock(mutex);
        transport = nullptr;
    }
    net.reset();  // abandons the transfers still in flight
}

void HttpClient::Impl::Loop(HttpTransport& net, std::vector<std::unique_ptr<Transfer>>& active) {
    while (!stopping) {
        std::deque<std::unique_ptr<Transfer>> starting;
        {
            std::lock_guard lock(mutex);
            // `starting` counts towards the limit because its transfers are not in `active` yet.
            // With one slot free, one request is taken and the rest keep their order.
            while (!incoming.empty() && active.size() + starting.size() < kMaxInFlight) {
                starting.push_back(std::move(incoming.front()));
                incoming.pop_front();
            }
        }
        for (auto& t : starting) {
            // Begun outside the lock, so Get and Deliver need not wait for the transport.
            net.Begin(t->net);
            active.push_back(std::move(t));
        }
        for (HttpTransfer* done : net.Perform(1000)) {
            if (std::unique_ptr<Transfer> t = TakeFinished(active, done)) {
                Complete(*t);
                std::lock_guard lock(mutex);
                finished.push_back(std::move(t));
            }
        }
    }
}

// Driving::Deliver, with `mutex` held by Get(): the transport is made on the first
// request, on the caller's thread.
void HttpClient::Impl::BeginHere(std::unique_ptr<Transfer> t) {
    if (!hereTransport) {
        std::string why;
        hereTransport = MakeTransport(makeTransport, why);
        if (!hereTransport) {
            offline = why;
            t->net.failure = offline;
            Complete(*t);
            finished.push_back(std::move(t));
            return;
        }
    }
    // Queued even when a slot is free, so it cannot overtake requests already waiting.
    incoming.push_back(std::move(t));
    StartHere();
}

// With `mutex` held: as on the worker, at most kMaxInFlight at once, in order.
void HttpClient::Impl::StartHere() {
    while (!incoming.empty() && here.size() < kMaxInFlight) {
        std::unique_ptr<Transfer> t = std::move(incoming.front());
        incoming.pop_front();
        hereTransport->Begin(t->net);
        here.push_back(std::move(t));
    }
}

void HttpClient::Impl::MoveHere() {
    std::lock_guard lock(mutex);
    // Null before the first request reaches the transport, and again after Shutdown.
    if (!hereTransport) return;
    for (HttpTransfer* done : hereTransport->Perform(0)) {
        if (std::unique_ptr<Transfer> t = TakeFinished(here, done)) {
            Complete(*t);
            finished.push_back(std::move(t));
        }
    }
    // Transfers that just finished have freed slots, so waiting requests start now and not only at
    // the next Get.
    StartHere();
}

}  // namespace platform
