/*
 * Builds the list of paths where the network module may sit, loads the first that exists with
 * dlopen, and calls its entry function for a transport that the caller then owns. Each failure
 * returns nullptr with a reason in `error`.
 */
#include "platform/HttpTransportModule.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/InstallPaths.hpp"
#include "platform/Log.hpp"

namespace platform {

std::vector<std::string> HttpTransportModule::Places() {
    std::vector<std::string> places;
    auto add = [&places](const std::string& path) {
        // The build-tree path can equal the one beside the binary; listing it once keeps the
        // "looked in" message free of repeats.
        if (std::find(places.begin(), places.end(), path) == places.end())
            places.push_back(path);
    };
    if (const std::string self = ExecutableDir(); !self.empty())
        add((std::filesystem::path(self) / kFileName).string());
    if (const std::string installed = InstalledModuleDir(); !installed.empty())
        add((std::filesystem::path(installed) / kFileName).string());
#ifdef RD_HTTP_MODULE_BUILT
    add(RD_HTTP_MODULE_BUILT);
#endif
    return places;
}

std::unique_ptr<HttpTransport> HttpTransportModule::Make(std::string& error) {
    const std::vector<std::string> places = Places();
    for (const std::string& path : places) {
        std::error_code ec;
        // The first existing file decides: if it fails to load, later places are not tried. With
        // `ec`, a path that cannot be checked counts as absent instead of throwing.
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
    // RTLD_NOW makes an unresolved function fail here, with a message, rather than at its first
    // call; RTLD_LOCAL keeps the module's symbols from resolving those of libraries loaded later.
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
    if (!transport)
        error = "the network module " + path + " could not start libcurl";
    else
        LogDebug("HTTP: network module " + path);
    return transport;
}

}  // namespace platform
