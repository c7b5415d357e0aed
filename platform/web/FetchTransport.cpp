#include "platform/web/FetchTransport.hpp"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// emscripten_fetch_close() forgets a request but leaves the browser's download running,
// with handlers that would write into the freed request: stop it first. Its handlers run
// within abort(), so none is left to run after.
EM_JS(void, rd_fetch_abort, (unsigned int id), {
    var xhr = (typeof Fetch !== 'undefined' && Fetch.xhrs) ? Fetch.xhrs[id - 1] : null;
    if (xhr) xhr.abort();
});

constexpr unsigned short kDone = 4;  // XMLHttpRequest's readyState when it has ended

}  // namespace

struct FetchTransport::Active {
    HttpTransfer* transfer = nullptr;
    emscripten_fetch_t* fetch = nullptr;
    double startedMs = 0;
    bool finished = false;

    static Active& Of(emscripten_fetch_t* f) { return *static_cast<Active*>(f->userData); }

    void Finish(emscripten_fetch_t* f, bool answered) {
        if (finished) return;  // an abort's own report, or a close after the end
        finished = true;
        HttpTransfer& t = *transfer;
        t.status = f->status;
        if (f->numBytes > t.request.maxBytes || f->totalBytes > t.request.maxBytes) {
            t.tooLarge = true;
        } else if (answered && f->data) {
            t.body.assign(f->data, static_cast<std::size_t>(f->numBytes));
        }
        if (answered || t.tooLarge) return;
        const double took = emscripten_get_now() - startedMs;
        if (t.status == 0 && took >= static_cast<double>(t.request.timeoutMs)) {
            t.failure = "timed out after " + std::to_string(t.request.timeoutMs) + " ms";
        } else if (t.status == 0) {
            // The browser says no more than this to the page.
            t.failure = "no answer (the browser tells no reason: no connection, TLS, or a "
                        "server that does not allow this page's origin)";
        }
        // A status of its own (404...) is HttpClient's to word.
    }

    static void OnSuccess(emscripten_fetch_t* f) { Of(f).Finish(f, true); }
    static void OnError(emscripten_fetch_t* f) { Of(f).Finish(f, false); }
    static void OnProgress(emscripten_fetch_t* f) {
        Active& a = Of(f);
        if (a.finished) return;
        const std::size_t limit = a.transfer->request.maxBytes;
        // The announced length, or what came so far: past the limit, the rest is not
        // waited for.
        if (f->totalBytes > limit || f->dataOffset + f->numBytes > limit) {
            a.finished = true;
            a.transfer->tooLarge = true;
            a.transfer->status = f->status;
            rd_fetch_abort(f->id);
        }
    }
};

FetchTransport::~FetchTransport() {
    for (auto& a : active_) {
        a->finished = true;  // the close's own report of an abandoned request is not ours
        if (!a->fetch) continue;
        if (a->fetch->readyState != kDone) rd_fetch_abort(a->fetch->id);
        emscripten_fetch_close(a->fetch);
    }
}

void FetchTransport::Begin(HttpTransfer& transfer) {
    auto a = std::make_unique<Active>();
    a->transfer = &transfer;
    a->startedMs = emscripten_get_now();
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Into memory, from the network only (no copy kept in the page's storage).
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    const long timeout = std::clamp<long>(transfer.request.timeoutMs, 1,
                                          std::numeric_limits<int>::max());
    attr.timeoutMSecs = static_cast<unsigned long>(timeout);
    attr.userData = a.get();
    attr.onsuccess = &Active::OnSuccess;
    attr.onerror = &Active::OnError;
    attr.onprogress = &Active::OnProgress;
    Active& started = *a;
    active_.push_back(std::move(a));
    if (!transfer.request.trustedCaPem.empty()) {
        // A page cannot narrow the browser's trust to authorities of the request's own:
        // no answer rather than one from a server the request did not trust.
        started.finished = true;
        transfer.failure = "a page cannot trust certificate authorities of its own";
        return;
    }
    started.fetch = emscripten_fetch(&attr, transfer.request.url.c_str());
    if (!started.fetch) {
        started.finished = true;
        transfer.failure = "the browser could not start the request";
    }
}

std::vector<HttpTransfer*> FetchTransport::Perform(int) {
    std::vector<HttpTransfer*> done;
    for (std::size_t i = 0; i < active_.size();) {
        Active& a = *active_[i];
        if (!a.finished) {
            ++i;
            continue;
        }
        if (a.fetch) emscripten_fetch_close(a.fetch);
        done.push_back(a.transfer);
        active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return done;
}

std::unique_ptr<HttpTransport> FetchTransport::Make(std::string&) {
    return std::make_unique<FetchTransport>();
}

}  // namespace platform
