#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Helpers shared by the analytics clients, which keep one JSON object per line.
class JsonLines {
  public:
    // Appends `line` and a newline to `path` in one write, creating its folder; false (and
    // the reason in `error`) when it cannot, or when something other than a regular file
    // is there. The file stays open for the next line; one removed or moved away since is
    // opened afresh, and an unfinished last line that a killed run left is ended first.
    static bool Append(const std::string& path, const std::string& line,
                       std::string* error = nullptr);

    // A log is rotated before a line would take it past `maxBytes`: NAME becomes NAME.1,
    // NAME.1 becomes NAME.2 and so on up to NAME.<keptFiles>, the oldest is let go, and
    // the line starts a new NAME. A line is never split between files (one longer than
    // the limit has a file of its own). A rotation that fails is logged as a warning and
    // the line still goes on the log as it is.
    struct Rotation {
        std::uint64_t maxBytes = 1024 * 1024;
        int keptFiles = 3;  // at least 1
    };
    // For tests, which want small logs; ResetProcessState puts the default back.
    static void SetRotation(Rotation rotation);
    // Closes the files kept open; the next line opens its file again. For whoever is
    // about to remove the folder they are in.
    static void CloseAll();
    // The current time in UTC as ISO 8601 with milliseconds: 2024-05-01T12:00:00.250Z.
    static std::string UtcNow();
};

}  // namespace platform
