#include "platform/Json.hpp"

#include <charconv>
#include <cmath>

namespace platform {

std::string DumpJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

Json FloatToJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // The double nearest to the shortest float text prints back as that text. The JSON
    // parser reads it regardless of the C locale, unlike strtod.
    return Json::parse(buffer, result.ptr).get<double>();
}

}  // namespace platform
