#include "platform/HttpClient.hpp"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Log.hpp"
#include "platform/Url.hpp"

namespace platform {

namespace {

std::once_flag curlInit;

struct Transfer {
    HttpRequest request;
    HttpClient::Callback done;
    HttpResponse response;
    CURL* easy = nullptr;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (t->response.body.size() + n > t->request.maxBytes) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->response.body.append(data, n);
    return n;
}

}  // namespace

struct HttpClient::Impl {
    mutable std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;   // waiting for the worker
    std::vector<std::unique_ptr<Transfer>> finished;  // waiting for Deliver
    std::size_t pending = 0;                          // started, not yet delivered
    std::size_t started = 0;
    std::thread worker;
    CURLM* multi = nullptr;
    std::atomic<bool> stopping{false};
    bool shutDown = false;

    void Run();
    void Begin(std::unique_ptr<Transfer> t, std::vector<std::unique_ptr<Transfer>>& active);
    void Complete(Transfer& t, CURLcode code);
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpClient::~HttpClient() {
    Shutdown();
}

void HttpClient::Get(HttpRequest request, Callback done) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->done = std::move(done);
    std::lock_guard lock(impl_->mutex);
    ++impl_->pending;
    ++impl_->started;
    if (impl_->shutDown || !IsWebUrl(t->request.url)) {
        t->response.error = impl_->shutDown
                                ? "HTTP client is shut down: " + WithoutQuery(t->request.url)
                                : "not an http or https address: \"" + t->request.url + "\"";
        impl_->finished.push_back(std::move(t));
        return;
    }
    if (!impl_->worker.joinable()) {
        impl_->multi = curl_multi_init();
        impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
    }
    impl_->incoming.push_back(std::move(t));
    curl_multi_wakeup(impl_->multi);
}

int HttpClient::Deliver() {
    std::vector<std::unique_ptr<Transfer>> ready;
    {
        std::lock_guard lock(impl_->mutex);
        ready.swap(impl_->finished);
    }
    for (auto& t : ready) {
        {
            std::lock_guard lock(impl_->mutex);
            --impl_->pending;
        }
        if (!t->done) continue;
        try {
            t->done(t->response);
        } catch (const std::exception& e) {
            LogError("HTTP callback for " + WithoutQuery(t->request.url) + " failed: " + e.what());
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
        if (impl_->multi) curl_multi_wakeup(impl_->multi);
    }
    if (impl_->worker.joinable()) impl_->worker.join();
    std::lock_guard lock(impl_->mutex);
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
    impl_->multi = nullptr;
    impl_->incoming.clear();
    impl_->finished.clear();
    impl_->pending = 0;
}

HttpClient& HttpClient::Global() {
    static HttpClient client;
    return client;
}

void HttpClient::Impl::Begin(std::unique_ptr<Transfer> t,
                             std::vector<std::unique_ptr<Transfer>>& active) {
    CURL* e = curl_easy_init();
    if (!e) {
        t->response.error = "cannot start a transfer for " + t->request.url;
        std::lock_guard lock(mutex);
        finished.push_back(std::move(t));
        return;
    }
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t->request.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t->request.timeoutMs);
    // Refuses an announced oversized answer before its body arrives.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->request.maxBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "RunwayDuel");
    curl_multi_add_handle(multi, e);
    active.push_back(std::move(t));
}

void HttpClient::Impl::Complete(Transfer& t, CURLcode code) {
    HttpResponse& r = t.response;
    const std::string where = WithoutQuery(t.request.url);
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "answer from " + where + " is larger than " + std::to_string(t.request.maxBytes) +
                  " bytes";
    } else if (code != CURLE_OK) {
        std::string why = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
        r.error = "request to " + where + " failed: " + why;
    } else if (r.status < 200 || r.status >= 300) {
        r.error = "request to " + where + " answered HTTP " + std::to_string(r.status);
    } else {
        r.ok = true;
    }
    if (!r.ok) r.body.clear();
}

void HttpClient::Impl::Run() {
    std::vector<std::unique_ptr<Transfer>> active;
    while (!stopping) {
        std::deque<std::unique_ptr<Transfer>> starting;
        {
            std::lock_guard lock(mutex);
            starting.swap(incoming);
        }
        for (auto& t : starting) Begin(std::move(t), active);
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* e = msg->easy_handle;
            CURLcode code = msg->data.result;
            for (std::size_t i = 0; i < active.size(); ++i) {
                if (active[i]->easy != e) continue;
                std::unique_ptr<Transfer> t = std::move(active[i]);
                active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
                Complete(*t, code);
                curl_multi_remove_handle(multi, e);
                curl_easy_cleanup(e);
                t->easy = nullptr;
                std::lock_guard lock(mutex);
                finished.push_back(std::move(t));
                break;
            }
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& t : active) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
}

}  // namespace platform
