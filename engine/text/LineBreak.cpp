#include "engine/text/LineBreak.hpp"

namespace engine::linebreak {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool BreaksAnywhere(char32_t c) {
    // CJK symbols, kana and ideographs, but not the Korean letters in that range: Korean
    // is written with spaces.
    return (c >= 0x2E80 && c <= 0x9FFF && !(c >= 0x3130 && c <= 0x318F)) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || c >= 0x20000;
}

bool NoLineStart(char32_t c) {
    static const std::u32string set =
        U"、。，．！？：；・ー）」』】〕〉》〙〗］｝”’"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々"
        U"!?),.:;%]}";
    return set.find(c) != std::u32string::npos;
}

bool NoLineEnd(char32_t c) {
    static const std::u32string set = U"（「『【〔〈《〘〖［｛“‘([{";
    return set.find(c) != std::u32string::npos;
}

bool MayBreakBefore(const std::u32string& para, std::size_t i) {
    if (i == 0 || i >= para.size()) return false;
    const char32_t prev = para[i - 1], cur = para[i];
    if (IsSpace(cur)) return false;
    if (IsSpace(prev)) return true;
    return (BreaksAnywhere(prev) || BreaksAnywhere(cur)) && !NoLineStart(cur) && !NoLineEnd(prev);
}

namespace {

// A last line of one character, marks after it aside ("う！", "I.").
bool Lone(const std::u32string& para, Span line) {
    std::size_t end = line.end;
    while (end > line.begin && (IsSpace(para[end - 1]) || NoLineStart(para[end - 1]))) --end;
    return end - line.begin <= 1;
}

}  // namespace

Lines Wrap(const std::u32string& para, int width, const MeasureRange& measure) {
    Lines out;
    auto trimEnd = [&](std::size_t a, std::size_t b) {
        while (b > a && IsSpace(para[b - 1])) --b;
        return b;
    };
    std::vector<std::size_t> breaks;
    for (std::size_t i = 1; i < para.size(); ++i)
        if (MayBreakBefore(para, i)) breaks.push_back(i);
    breaks.push_back(para.size());

    std::size_t start = 0, lastFit = 0;
    for (std::size_t k = 0; k < breaks.size(); ++k) {
        const std::size_t end = breaks[k];
        if (measure(start, trimEnd(start, end)) <= width) {
            lastFit = end;
            continue;
        }
        if (lastFit > start) {
            out.lines.push_back({start, trimEnd(start, lastFit)});
            start = lastFit;
            --k;  // measure this piece again on the new line
            continue;
        }
        // One word wider than the line: cut it where it stops fitting.
        std::size_t cut = start + 1;
        while (cut < end && measure(start, cut + 1) <= width) ++cut;
        // Still no closing mark first nor opening one last, where the line allows.
        for (std::size_t at = cut; at > start + 1; --at)
            if (!NoLineStart(para[at]) && !NoLineEnd(para[at - 1])) {
                cut = at;
                break;
            }
        out.lines.push_back({start, cut});
        out.cutWord = true;
        start = cut;
        lastFit = start;
        if (start < end) --k;
    }
    if (start < para.size() && trimEnd(start, para.size()) > start)
        out.lines.push_back({start, trimEnd(start, para.size())});

    const std::size_t n = out.lines.size();
    if (n >= 2 && Lone(para, out.lines[n - 1])) {
        Span& before = out.lines[n - 2];
        Span& last = out.lines[n - 1];
        for (std::size_t p = last.begin; p-- > before.begin + 1;) {
            if (!MayBreakBefore(para, p)) continue;
            if (measure(p, last.end) <= width) {
                before.end = trimEnd(before.begin, p);
                last.begin = p;
            }
            break;
        }
    }
    return out;
}

}  // namespace engine::linebreak
