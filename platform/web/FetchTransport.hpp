#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpTransport.hpp"

namespace platform {

// GET through the browser's fetch (emscripten's, over XMLHttpRequest), for a page. It
// runs on the page's one thread: HttpClient begins transfers in Get() and calls
// Perform(0) once a frame; the browser's answers arrive between frames.
//
// What it holds as the desktop's transport does: only http and https (HttpClient
// refuses other addresses before they get here), the answer's size (refused as soon as
// its announced length or the bytes received so far pass request.maxBytes, and the
// download stopped), the whole transfer's time (request.timeoutMs).
// What the browser keeps to itself: TLS (its own certificate store and settings: a
// request naming authorities of its own, trustedCaPem, fails), the
// redirects (it follows them, as many as it likes, and only to http or https), the
// connection time (only the whole transfer's limit holds), the User-Agent, and why a
// transfer failed: a refused connection, a TLS failure, a blocked mixed-content address
// and a server that does not allow the page's origin (CORS) all arrive as status 0.
class FetchTransport : public HttpTransport {
  public:
    FetchTransport() = default;
    ~FetchTransport() override;  // stops the downloads in flight
    FetchTransport(const FetchTransport&) = delete;
    FetchTransport& operator=(const FetchTransport&) = delete;

    void Begin(HttpTransfer& transfer) override;
    // Never waits: the page's thread must go back to the browser for answers to come.
    std::vector<HttpTransfer*> Perform(int waitMs) override;
    void Wake() override {}

    static std::unique_ptr<HttpTransport> Make(std::string& error);

  private:
    struct Active;
    std::vector<std::unique_ptr<Active>> active_;
};

}  // namespace platform
