/*
 * Opens a shared library at run time and gets an HttpTransport from the function it exports. Make
 * takes the candidate paths from Places and hands the first that exists to MakeFrom, which loads
 * it, finds kEntry and calls it. A failure comes back as nullptr with the reason in `error`.
 */
#include "platform/HttpTransportModule.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace platform {

std::vector<std::string> HttpTransportModule::Places() {
    std::vector<std::string> places;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) places.push_back((self.parent_path() / kFileName).string());
#ifdef RD_HTTP_MODULE_BUILT
    // The empty test guards front(), as the link may not have been readable; the comparison keeps
    // one path from being listed twice.
    if (places.empty() || places.front() != RD_HTTP_MODULE_BUILT)
        places.push_back(RD_HTTP_MODULE_BUILT);
#endif
    return places;
}

std::unique_ptr<HttpTransport> HttpTransportModule::Make(std::string& error) {
    const std::vector<std::string> places = Places();
    for (const std::string& path : places) {
        std::error_code ec;
        // The first file that exists decides: when it does not load, later places are not tried.
        if (std::filesystem::exists(path, ec)) return MakeFrom(path, error);
    }
    error = "the network module " + std::string(kFileName) + " is missing (looked in";
    for (const std::string& path : places)
        error += " " + std::filesystem::path(path).parent_path().string();
    error += ")";
    return nullptr;
}

std::unique_ptr<HttpTransport> HttpTransportModule::MakeFrom(const std::string& path,
                                                             std::string& error) {
    // RTLD_NOW makes an unresolved symbol fail here, not at a later call.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        error = "cannot load the network module: " + std::string(why ? why : path);
        return nullptr;
    }
    using Entry = HttpTransport* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(module, kEntry));
    if (!entry) {
        error = path + " is not this game's network module (it has no " + kEntry + ")";
        dlclose(module);
        return nullptr;
    }
    std::unique_ptr<HttpTransport> transport(entry());
    if (!transport) error = "the network module " + path + " could not start libcurl";
    return transport;
}

}  // namespace platform
