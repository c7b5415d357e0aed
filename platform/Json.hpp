#pragma once
// JSON of plain records. This header pulls in nlohmann/json, which is slow to compile:
// include it from .cpp files only, never from another header.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Members keep the order in which they were written.
using Json = nlohmann::ordered_json;

// Deeper text is refused: our files nest three levels, and a value nested thousands deep
// would overflow the stack wherever it is copied or walked.
inline constexpr int kMaxJsonDepth = 64;

// Compact text (no spaces, no indentation), or indented by `indent` spaces a level.
// Invalid UTF-8 in strings is replaced instead of throwing.
std::string DumpJson(const Json& value, int indent = -1);

// nullopt on malformed text (a NUL byte anywhere among it) or nesting deeper than
// kMaxJsonDepth, with the reason in `error`.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// How reading an outside JSON file ended; each kind of file has its own rule for each.
enum class JsonFileStatus {
    Ok,
    Missing,     // nothing at the path
    Unreadable,  // there, but could not be read: not a regular file, no permission, I/O
    Invalid,     // read, but too large, malformed or nested too deep
};

struct JsonFile {
    JsonFileStatus status = JsonFileStatus::Unreadable;
    Json value;         // null unless Ok
    std::string error;  // names the file; empty when Ok
};

// The one reader for every JSON file from outside the program. `maxBytes` is the size
// limit of that kind of file.
JsonFile ReadJsonFile(const std::filesystem::path& path, std::size_t maxBytes);

// A float as the shortest decimal that reads back as the same float (33.3, not
// 33.29999923706055). Not finite values become null, as JSON has no spelling for them.
Json FloatToJson(float value);

}  // namespace platform
