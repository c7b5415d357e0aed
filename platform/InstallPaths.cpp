#include "platform/InstallPaths.hpp"

#include <filesystem>
#include <system_error>

// RD_CONTENT_FROM_BINARY and RD_MODULE_FROM_BINARY (relative to the binary's folder) and
// RD_CONTENT_AT_PREFIX and RD_MODULE_AT_PREFIX (under the configured prefix) come from the
// build (CMakeLists.txt).

namespace platform {

namespace {
std::string Below(const char* relative, const char* atPrefix) {
    const std::string base = ExecutableDir();
    if (base.empty()) return atPrefix;
    return (std::filesystem::path(base) / relative).lexically_normal().string();
}
}  // namespace

std::string ExecutableDir() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

std::string InstalledContentDir() { return Below(RD_CONTENT_FROM_BINARY, RD_CONTENT_AT_PREFIX); }
std::string InstalledModuleDir() { return Below(RD_MODULE_FROM_BINARY, RD_MODULE_AT_PREFIX); }

}  // namespace platform
