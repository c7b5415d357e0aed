#pragma once
// JSON of plain records. This header pulls in nlohmann/json, which is slow to compile:
// include it from .cpp files only, never from another header.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Members keep the order in which they were written.
using Json = nlohmann::ordered_json;

// Compact text (no spaces, no indentation). Invalid UTF-8 in strings is replaced
// instead of throwing.
std::string DumpJson(const Json& value);

// nullopt on malformed text, with the parser's message in `error`.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// A float as the shortest decimal that reads back as the same float (33.3, not
// 33.29999923706055). Not finite values become null, as JSON has no spelling for them.
Json FloatToJson(float value);

}  // namespace platform
