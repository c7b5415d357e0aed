#pragma once
#include <string>
#include <vector>

#include "platform/HttpClient.hpp"

namespace platform {

// One GET as the transport sees it: HttpClient owns it and turns the raw outcome into
// the game's HttpResponse and its messages.
struct HttpTransfer {
    HttpRequest request;
    long status = 0;  // 0 when no answer came
    std::string body;
    bool tooLarge = false;  // the answer passed request.maxBytes; body is cut short
    std::string failure;    // why the transfer did not complete; empty when it did
};

// Moves transfers over the network on HttpClient's worker thread. The libcurl one lives
// in a module of its own (HttpTransportModule), so that a start that asks for nothing
// never loads libcurl and the libraries it brings.
class HttpTransport {
  public:
    virtual ~HttpTransport() = default;  // abandons the transfers in flight

    // Starts `transfer`, which stays alive until Perform returns it or the transport ends.
    // Only http and https, with TLS peers and their host names verified (trusting
    // request.trustedCaPem when it is given) and a few redirects.
    virtual void Begin(HttpTransfer& transfer) = 0;
    // Moves the transfers along, waiting up to `waitMs` for the network or Wake(), and
    // returns those that finished since the last call.
    virtual std::vector<HttpTransfer*> Perform(int waitMs) = 0;
    // Ends a wait in Perform early; callable from any thread.
    virtual void Wake() = 0;
};

}  // namespace platform
