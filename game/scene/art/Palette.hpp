/*
 * Blends colours channel by channel; Darker and Lighter are blends toward black and white.
 */
#pragma once
#include <cmath>
#include <cstdint>

#include "engine/core/Color.hpp"

// Colour helpers and the named colours every painter shares.
namespace game::art {

using engine::Color;

inline constexpr float kPi = 3.14159265f;

inline Color Hex(std::uint32_t v) {
    return Color::Hex(v);
}

// Keep t within 0 to 1, since results are narrowed to 8 bits: 0 gives a, 1 gives b, and 100
// darkened by 0.2 gives 80. Opacity comes from a alone, so blending keeps a translucent colour
// translucent.
inline Color Mix(Color a, Color b, float t) {
    auto ch = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
    };
    return Color(ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), a.a);
}
inline Color Darker(Color c, float k) {
    return Mix(c, Color(0, 0, 0), k);
}
inline Color Lighter(Color c, float k) {
    return Mix(c, Color(255, 255, 255), k);
}
inline Color Alpha(Color c, int a) {
    return c.WithAlpha(static_cast<std::uint8_t>(a));
}

inline const Color kPlum = Hex(0x3B1747);
inline const Color kWhite = Hex(0xFFFFFF);
inline const Color kGold = Hex(0xFFC83D);
inline const Color kSilver = Hex(0xC9CED6);
inline const Color kSkin = Hex(0xF7D3BF);
inline const Color kHairBrown = Hex(0x6B3A2A);
inline const Color kHairBlack = Hex(0x2A2030);
inline const Color kStraw = Hex(0xE9C46A);

}  // namespace game::art
