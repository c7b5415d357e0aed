#include "platform/Json.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/FloatChars.hpp"

#include "platform/Files.hpp"

namespace platform {

namespace {

struct TooDeep {};

}  // namespace

std::string DumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    // The parser itself keeps its stack on the heap; stopping at the first container past
    // the limit keeps a deep value from ever being built.
    const auto limitDepth = [](int depth, Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth) throw TooDeep{};
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limitDepth);
    } catch (const TooDeep&) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

JsonFile ReadJsonFile(const std::filesystem::path& path, std::size_t maxBytes) {
    JsonFile result;
    FileRead read = ReadBoundedFile(path, maxBytes);
    switch (read.status) {
        case ReadStatus::Ok:
            break;
        case ReadStatus::Missing:
            result.status = JsonFileStatus::Missing;
            result.error = std::move(read.error);
            return result;
        case ReadStatus::TooLarge:
            result.status = JsonFileStatus::Invalid;
            result.error = std::move(read.error);
            return result;
        case ReadStatus::NotRegular:
        case ReadStatus::Failed:
            result.status = JsonFileStatus::Unreadable;
            result.error = std::move(read.error);
            return result;
    }
    std::string reason;
    auto value = ParseJson(read.text, &reason);
    if (!value) {
        result.status = JsonFileStatus::Invalid;
        result.error = path.string() + " is not valid JSON: " + reason;
        return result;
    }
    result.status = JsonFileStatus::Ok;
    result.value = std::move(*value);
    return result;
}

Json FloatToJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    // The double nearest to the shortest float text prints back as that text. from_chars
    // reads it regardless of the C locale, unlike strtod. Zero is always 0.0, never -0.0.
    double nearest = 0;
#if defined(__cpp_lib_to_chars)
    char buffer[32];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::from_chars(buffer, end, nearest);
#else
    // A library without floating-point charconv (the browser build's): a page's C
    // locale is always "C", so strtod reads the same text.
    nearest = std::strtod(ShortestFloatChars(value).c_str(), nullptr);
#endif
    return nearest == 0 ? 0.0 : nearest;
}

}  // namespace platform
