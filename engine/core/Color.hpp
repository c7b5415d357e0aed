/*
 * A colour of four 8-bit channels, opaque white by default, that can be built and compared at
 * compile time.
 */
#pragma once
#include <cstdint>

namespace engine {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color() = default;
    constexpr Color(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}

    // 0xRRGGBB, fully opaque.
    static constexpr Color Hex(std::uint32_t rgb) {
        // The casts keep the low byte of each shift: 0xFF8040 gives 0xFF, 0x80 (from 0xFF80) and
        // 0x40.
        return Color(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                     static_cast<std::uint8_t>(rgb));
    }
    constexpr Color WithAlpha(std::uint8_t alpha) const { return Color(r, g, b, alpha); }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
