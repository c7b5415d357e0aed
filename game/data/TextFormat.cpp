/*
 * Turns numbers into label text and fills numbered placeholders in patterns. FloatText settles
 * NaN, infinities and zero by hand and leaves the rest to a shortest-digits conversion. FormatText
 * edits its own copy of the pattern, so the caller's string is unchanged; an argument whose
 * placeholder is absent is simply not used.
 */
#include "game/data/TextFormat.hpp"

#include <charconv>
#include <cmath>

#include "platform/FloatChars.hpp"

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also for -0
#if defined(__cpp_lib_to_chars)
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // to_chars may pick exponent form for big round numbers; labels want plain digits.
    if (text.find('e') != std::string::npos && std::fabs(value) < 1e15f) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        text.assign(buffer, result.ptr);
    }
#else
    // The same texts where the C++ library has no floating-point to_chars.
    std::string text = platform::ShortestFloatChars(value);
    if (text.find('e') != std::string::npos && std::fabs(value) < 1e15f)
        text = platform::ShortestFloatChars(value, true);
#endif
    return text;
}

std::string IntText(int value) {
    return std::to_string(value);
}

namespace {
// The search resumes after the inserted text, so a replacement that itself contains `what` is not
// expanded again without end. `what` must not be empty.
void ReplaceAll(std::string& s, const std::string& what, const std::string& with) {
    for (std::size_t at = s.find(what); at != std::string::npos;
         at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
}
}  // namespace

std::string FormatText(std::string pattern, const std::string& a0) {
    ReplaceAll(pattern, "{0}", a0);
    return pattern;
}

std::string FormatText(std::string pattern, const std::string& a0, const std::string& a1) {
    ReplaceAll(pattern, "{0}", a0);
    ReplaceAll(pattern, "{1}", a1);
    return pattern;
}
