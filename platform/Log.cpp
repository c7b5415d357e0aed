/*
 * Filters messages by level and passes them to a replaceable sink or to stderr. The four helpers
 * only fix the level and call Log, which holds g_mutex through the filter and the output, so lines
 * from several threads do not mix.
 */
#include "platform/Log.hpp"

#include <cstdio>
#include <mutex>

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
}  // namespace

void Log(LogLevel level, std::string_view message) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (level == LogLevel::Debug && !g_verbose) return;
    if (g_sink) {
        // The sink runs with g_mutex held, so it must not call Log or SetLogSink itself: the mutex
        // is not recursive.
        g_sink(level, message);
        return;
    }
    // Quiet mode is tested after the sink, which therefore still gets info lines.
    if (g_quiet && level == LogLevel::Info) return;
    // A string_view need not end in a zero byte, so its length goes in as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()),
                 message.data());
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
