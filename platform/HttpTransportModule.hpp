#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpTransport.hpp"

namespace platform {

// Finds and loads the network module (libcurl's HttpTransport) the first time a request
// needs it. It sits beside the game's binary in the build tree, in the installed module
// folder (platform/InstallPaths) once installed; programs of the build tree (tests,
// benchmarks) also find the one the build made. A loaded module stays for the process's life:
// libcurl's TLS libraries do not take well to being unloaded.
class HttpTransportModule {
  public:
    static constexpr const char* kFileName = "librunway-duel-http.so";
    static constexpr const char* kEntry = "rd_http_transport_v1";

    // The places looked at, in order.
    static std::vector<std::string> Places();
    // A transport from the first place that has the module; nullptr with `error` saying
    // what was tried and why it failed.
    static std::unique_ptr<HttpTransport> Make(std::string& error);
    // The same from one file.
    static std::unique_ptr<HttpTransport> MakeFrom(const std::string& path, std::string& error);
};

}  // namespace platform
