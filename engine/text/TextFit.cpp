#include "engine/text/TextFit.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/text/Utf8.hpp"

namespace engine {

namespace {

// Half an output pixel of slack: sizes are whole pixels, boxes need not be.
float Slack(const TextBox& box) {
    return box.step * 0.5f;
}

// Marks drawn on the letter before them: a cut never separates them from it.
bool Combining(char32_t c) {
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x610 && c <= 0x61A) || (c >= 0x64B && c <= 0x65F) ||
           c == 0x670 || (c >= 0x6D6 && c <= 0x6ED) || (c >= 0x3099 && c <= 0x309A) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D;
}

}  // namespace

bool FitsBox(const TextRenderer::Size& m, const TextBox& box) {
    if (m.cutWord || m.width > box.width + Slack(box)) return false;
    return m.lines <= 1 || box.height <= 0 || m.height <= box.height + Slack(box);
}

FittedText FitText(const std::string& text, float size, float outline, const TextBox& box,
                   const TextMeasure& measure) {
    // One line if it fits, else the lines wrapped inside the box, rims included.
    auto at = [&](const std::string& t, float s) -> std::optional<FittedText> {
        if (FitsBox(measure(t, s, 0), box)) return FittedText{t, s, 0};
        const float rim = size > 0 ? outline * s / size : 0;
        const float wrap = std::max(box.step, box.width - 2 * rim);
        if (FitsBox(measure(t, s, wrap), box)) return FittedText{t, s, wrap};
        return std::nullopt;
    };
    if (auto fit = at(text, size)) return *fit;

    // Sizes in whole steps between the floor and the authored size; the largest that fits.
    const float step = std::max(box.step, 1e-3f);
    const float floor = std::min(size, kMinTextSize);
    const int top = static_cast<int>(std::floor(size / step));
    int low = std::max(1, static_cast<int>(std::ceil(floor / step)));
    if (low >= top) low = std::max(1, top);
    std::optional<FittedText> best = at(text, static_cast<float>(low) * step);
    if (best) {
        int hi = top;  // does not fit
        while (hi - low > 1) {
            const int mid = (low + hi) / 2;
            if (auto fit = at(text, static_cast<float>(mid) * step)) {
                best = fit;
                low = mid;
            } else {
                hi = mid;
            }
        }
        return *best;
    }

    // Too long even at the floor: the longest beginning that fits with an ellipsis.
    const float s = static_cast<float>(low) * step;
    const std::u32string all = DecodeUtf8(text);
    auto cut = [&](std::size_t keep) {
        std::u32string head = all.substr(0, keep);
        while (!head.empty() && (head.back() == U' ' || head.back() == 0x3000)) head.pop_back();
        return EncodeUtf8(head) + kEllipsis;
    };
    FittedText shortest{kEllipsis, s, 0};
    std::size_t fits = 0, fails = all.size();
    while (fails - fits > 1) {
        std::size_t mid = (fits + fails) / 2;
        while (mid > fits + 1 && Combining(all[mid])) --mid;
        if (Combining(all[mid])) {
            fails = mid;
            continue;
        }
        if (auto fit = at(cut(mid), s)) {
            shortest = *fit;
            fits = mid;
        } else {
            fails = mid;
        }
    }
    return shortest;
}

}  // namespace engine
