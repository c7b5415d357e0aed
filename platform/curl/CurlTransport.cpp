/*
 * Runs HTTP transfers side by side on one libcurl multi handle. Begin sets up an easy handle per
 * request and adds it; Perform drives them all, writes status, body and failure into the caller's
 * HttpTransfer and hands back those that ended. Each HttpTransfer is held by pointer, so it must
 * outlive its transfer. Check Ok() first: Begin, Perform and Wake use the multi handle without
 * testing it.
 */
#include "platform/curl/CurlTransport.hpp"

#include <mutex>

namespace platform {

namespace {

std::once_flag curlInit;
// Keeps the single init's result, so a later transport sees the same failure without a second try.
bool curlReady = false;

}  // namespace

// libcurl holds raw pointers to this object and its error buffer, so it lives on the heap, where
// changes to active_ cannot move it.
struct CurlTransport::Active {
    HttpTransfer* transfer = nullptr;
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Tests the size before appending, so the body never passes maxBytes even when no length was
    // announced: with a limit of 100 and 90 bytes held, 10 more are kept and 11 are refused.
    static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
        HttpTransfer& t = *static_cast<Active*>(user)->transfer;
        std::size_t n = size * count;
        if (t.body.size() + n > t.request.maxBytes) {
            t.tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        t.body.append(data, n);
        return n;
    }
};

CurlTransport::CurlTransport() {
    // Made on HttpClient's worker while the game runs on: curl_global_init is thread-safe
    // from libcurl 7.84 (Debian 12 has 7.88).
    std::call_once(curlInit, [] { curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    if (curlReady) multi_ = curl_multi_init();
    // HttpClient starts no more transfers than this; the connections kept for reuse are
    // held to the same number.
    if (multi_) {
        // curl_multi_setopt is variadic and reads a long here, hence the cast.
        const long connections = static_cast<long>(HttpClient::kMaxInFlight);
        curl_multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, connections);
        curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, connections);
    }
}

CurlTransport::~CurlTransport() {
    // Easy handles leave the multi handle before it is cleaned up; transfers still running are
    // dropped without a report.
    for (auto& a : active_) {
        curl_multi_remove_handle(multi_, a->easy);
        curl_easy_cleanup(a->easy);
    }
    if (multi_) curl_multi_cleanup(multi_);
}

void CurlTransport::Begin(HttpTransfer& transfer) {
    CURL* e = curl_easy_init();
    if (!e) {
        transfer.failure = "cannot start a transfer";
        // Reported by the next Perform, like any other ended transfer.
        failedToStart_.push_back(&transfer);
        return;
    }
    auto a = std::make_unique<Active>();
    a->transfer = &transfer;
    a->easy = e;
    const HttpRequest& r = transfer.request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, a.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Active::WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, a.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a->errorBuffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, HttpClient::kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.trustedCaPem.empty()) {
        // The copy flag lets this local blob go out of scope while the transfer runs.
        curl_blob authorities{const_cast<char*>(r.trustedCaPem.data()), r.trustedCaPem.size(),
                              CURL_BLOB_COPY};
        curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &authorities);
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);  // nor the system's folder
    }
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, r.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, r.timeoutMs);
    // Refuses an announced oversized answer before its body arrives.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "RunwayDuel");
    curl_multi_add_handle(multi_, e);
    active_.push_back(std::move(a));
}

// Does one round of work and waits only if nothing ended; what arrives during that wait is handled
// by the next call, so an empty result is normal.
std::vector<HttpTransfer*> CurlTransport::Perform(int waitMs) {
    std::vector<HttpTransfer*> done;
    done.swap(failedToStart_);
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Removing the handle invalidates msg, so its fields are copied first.
        CURL* e = msg->easy_handle;
        const CURLcode code = msg->data.result;
        for (std::size_t i = 0; i < active_.size(); ++i) {
            if (active_[i]->easy != e) continue;
            std::unique_ptr<Active> a = std::move(active_[i]);
            active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
            HttpTransfer& t = *a->transfer;
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &t.status);
            // An announced oversize ends here; one caught by WriteBody has set the flag already.
            if (code == CURLE_FILESIZE_EXCEEDED) t.tooLarge = true;
            if (code != CURLE_OK)
                t.failure = a->errorBuffer[0] ? a->errorBuffer : curl_easy_strerror(code);
            curl_multi_remove_handle(multi_, e);
            curl_easy_cleanup(e);
            done.push_back(&t);
            break;
        }
    }
    // A transfer that failed to start is answered at once, without a wait.
    if (done.empty()) curl_multi_poll(multi_, nullptr, 0, waitMs, nullptr);
    return done;
}

void CurlTransport::Wake() {
    // May be called from another thread, to cut short the poll in Perform.
    curl_multi_wakeup(multi_);
}

}  // namespace platform

platform::HttpTransport* rd_http_transport_v1() {
    auto* t = new platform::CurlTransport();
    if (t->Ok()) return t;
    delete t;
    return nullptr;
}
