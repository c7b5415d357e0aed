#pragma once
#include <curl/curl.h>

#include <memory>
#include <vector>

#include "platform/HttpTransport.hpp"

namespace platform {

// HttpTransport over one libcurl multi handle. Built into the network module only.
class CurlTransport : public HttpTransport {
  public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    bool Ok() const { return multi_ != nullptr; }

    void Begin(HttpTransfer& transfer) override;
    std::vector<HttpTransfer*> Perform(int waitMs) override;
    void Wake() override;

  private:
    struct Active;
    CURLM* multi_ = nullptr;
    std::vector<std::unique_ptr<Active>> active_;
    std::vector<HttpTransfer*> failedToStart_;
};

}  // namespace platform

// The module's one entry point: a new transport, or nullptr when libcurl cannot start.
// The name carries the interface's version, so a stale module is refused, not misread.
extern "C" __attribute__((visibility("default"))) platform::HttpTransport* rd_http_transport_v1();
