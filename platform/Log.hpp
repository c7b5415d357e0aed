#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

// Everything the game says goes through here; stderr by default, where control
// characters are written as \xHH (a sink gets the message as it is).
void LogDebug(std::string_view message);
void LogInfo(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void Log(LogLevel level, std::string_view message);

// Tests capture the log to check that a failure was reported. Passing an empty
// function restores stderr. Returns the previous sink.
using LogSink = std::function<void(LogLevel, std::string_view)>;
LogSink SetLogSink(LogSink sink);

// Suppresses info lines (warnings and errors always pass), for quiet headless runs.
void SetLogQuiet(bool quiet);

// Debug lines (which sound plays, for one) are dropped, sink or not, unless verbose.
void SetLogVerbose(bool verbose);

}  // namespace platform
