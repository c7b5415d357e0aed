/*
 * Paints a vertical gradient as a stack of flat rectangles. FillVerticalGradient takes the strip
 * edges from GradientCuts and each strip's colour from MixColors. Neighbouring strips share a cut,
 * so they meet without overlapping.
 */
#include "engine/render/Gradient.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

Color MixColors(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto ch = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
    };
    return Color(ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a));
}

std::vector<int> GradientCuts(int from, int to, Color a, Color b) {
    int delta = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                          std::abs(a.a - b.a)});
    int h = to - from;
    // At least one strip, and no more than there are pixels. From 0 to 10 with a delta of 3, the
    // cuts are 0, 3, 6 and 10.
    int strips = std::clamp(delta, 1, std::max(h, 1));
    std::vector<int> cuts;
    for (int i = 0; i <= strips; ++i) cuts.push_back(from + h * i / strips);
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

void FillVerticalGradient(SDL_Renderer* renderer, SDL_Rect box, Color top, Color bottom) {
    if (!renderer || box.w <= 0 || box.h <= 0) return;
    const std::vector<int> cuts = GradientCuts(box.y, box.y + box.h, top, bottom);
    const float H = static_cast<float>(box.h);
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        // In a box at y = 0 of height 10, the strip from 3 to 6 has its middle at 4.5, so t =
        // 0.45.
        const Color c =
            MixColors(top, bottom, (static_cast<float>(cuts[k] + cuts[k + 1]) * 0.5f - box.y) / H);
        if (c.a == 0) continue;
        SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        const SDL_Rect strip{box.x, cuts[k], box.w, cuts[k + 1] - cuts[k]};
        SDL_RenderFillRect(renderer, &strip);
    }
}

}  // namespace engine
