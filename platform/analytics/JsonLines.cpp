#include "platform/analytics/JsonLines.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/Files.hpp"

namespace platform {

bool JsonLines::Append(const std::string& path, const std::string& line, std::string* error) {
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty() && !EnsureDirectory(folder, error)) return false;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
    out.flush();
    if (!out) {
        if (error) *error = "cannot append to " + path;
        return false;
    }
    return true;
}

std::string JsonLines::UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

}  // namespace platform
