#pragma once
#include <string>
#include <string_view>

namespace engine {

// Malformed bytes decode to U+FFFD each, so bad input shows up as a missing glyph
// instead of silently eating the rest of a label.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace engine
