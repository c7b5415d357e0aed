#include "game/services/ServerText.hpp"

#include "engine/text/Utf8.hpp"

std::string BoundServerText(std::string_view text, std::size_t maxChars, std::size_t maxLines) {
    if (maxChars == 0 || maxLines == 0) return "";
    std::u32string out;
    std::size_t lines = 1;
    bool cut = false;
    std::u32string in = engine::DecodeUtf8(text);
    // A line break or blank at the very end cuts nothing.
    while (!in.empty() && (in.back() == U'\n' || in.back() == U'\r' || in.back() == U' '))
        in.pop_back();
    for (char32_t c : in) {
        if (c == U'\r') continue;
        if (c == U'\n' && lines == maxLines) {
            cut = true;
            break;
        }
        if (out.size() == maxChars) {
            cut = true;
            break;
        }
        if (c == U'\n') {
            ++lines;
        } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            c = U' ';
        }
        out.push_back(c);
    }
    if (cut) {
        // The ellipsis takes the last place, and no blank or line break stands before it.
        if (out.size() == maxChars) out.pop_back();
        while (!out.empty() && (out.back() == U' ' || out.back() == U'\n')) out.pop_back();
        out.push_back(U'\u2026');
    }
    return engine::EncodeUtf8(out);
}
