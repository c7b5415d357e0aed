#include "platform/Log.hpp"

#include <cstdio>
#include <mutex>
#include <string>

namespace platform {

namespace {
LogSink g_sink;
bool g_quiet = false;
bool g_verbose = false;
// Lines may come from worker threads (the analytics start-up check).
std::mutex g_mutex;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
// Messages carry addresses and texts from servers and files: on a terminal, control
// characters (escape sequences, a line break that forges a line, their 8-bit forms in
// UTF-8) show as \xHH instead of acting.
std::string ForTerminal(std::string_view message) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(message[i]); };
    std::string out;
    out.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        std::size_t escaped = 0;  // bytes of a control character starting here
        if (byte(i) < 0x20 || byte(i) == 0x7F) {
            escaped = 1;
        } else if (byte(i) == 0xC2 && i + 1 < message.size() && byte(i + 1) >= 0x80 &&
                   byte(i + 1) <= 0x9F) {
            escaped = 2;
        }
        if (escaped == 0) {
            out += message[i];
            continue;
        }
        for (std::size_t k = 0; k < escaped; ++k) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte(i + k));
            out += hex;
        }
        i += escaped - 1;
    }
    return out;
}
}  // namespace

void Log(LogLevel level, std::string_view message) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (level == LogLevel::Debug && !g_verbose) return;
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    if (g_quiet && level == LogLevel::Info) return;
    const std::string line = ForTerminal(message);
    std::fprintf(stderr, "[%s] %s\n", Prefix(level), line.c_str());
}

void LogDebug(std::string_view message) {
    Log(LogLevel::Debug, message);
}
void LogInfo(std::string_view message) {
    Log(LogLevel::Info, message);
}
void LogWarning(std::string_view message) {
    Log(LogLevel::Warning, message);
}
void LogError(std::string_view message) {
    Log(LogLevel::Error, message);
}

LogSink SetLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    LogSink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

void SetLogQuiet(bool quiet) {
    g_quiet = quiet;
}

void SetLogVerbose(bool verbose) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_verbose = verbose;
}

}  // namespace platform
