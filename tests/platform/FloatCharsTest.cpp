#include "platform/FloatChars.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <bit>
#include <cmath>
#include <random>
#include <string>

namespace {

// The desktop's C++ library has floating-point to_chars: the stand-in must write
// exactly what it writes, for a page and a desktop to print the same labels and files.
std::string Library(float value, bool fixed) {
    char buffer[64];
    const auto result = fixed ? std::to_chars(buffer, buffer + sizeof buffer, value,
                                              std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

TEST(FloatChars, WritesTheShortestTextOfTheStandardRule) {
    struct Case {
        float value;
        const char* plain;
        const char* fixed;
    };
    const Case cases[] = {
        {0.0f, "0", "0"},
        {-0.0f, "-0", "-0"},
        {1.0f, "1", "1"},
        {33.3f, "33.3", "33.3"},
        {-2.5f, "-2.5", "-2.5"},
        {0.1f, "0.1", "0.1"},
        {100.0f, "100", "100"},
        {100000.0f, "1e+05", "100000"},
        {123456.0f, "123456", "123456"},
        {0.0001f, "1e-04", "0.0001"},
        {0.00125f, "0.00125", "0.00125"},
        {1.5e-7f, "1.5e-07", "0.00000015"},
        {16777216.0f, "16777216", "16777216"},
        {3.4028235e38f, "3.4028235e+38", nullptr},
        {1.0e-45f, "1e-45", nullptr},
        {0.3f, "0.3", "0.3"},
        {2.0f / 3.0f, "0.6666667", "0.6666667"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ShortestFloatChars(c.value), c.plain) << c.plain;
        if (c.fixed) {
            EXPECT_EQ(platform::ShortestFloatChars(c.value, true), c.fixed) << c.fixed;
        }
    }
}

// Every kind of float: random bit patterns (all exponents), whole numbers, the powers of
// two whose rounding intervals are lopsided, and the values next to them.
TEST(FloatChars, AgreesWithTheLibraryOnEveryKindOfFloat) {
    std::mt19937 random(7);
    auto check = [](float value) {
        if (!std::isfinite(value)) return;
        ASSERT_EQ(platform::ShortestFloatChars(value), Library(value, false))
            << "plain, bits " << std::hex << std::bit_cast<std::uint32_t>(value);
        if (std::fabs(value) < 1e15f) {
            ASSERT_EQ(platform::ShortestFloatChars(value, true), Library(value, true))
                << "fixed, bits " << std::hex << std::bit_cast<std::uint32_t>(value);
        }
    };
    for (int i = 0; i < 200000; ++i) check(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
    for (int i = -150; i <= 127; ++i) {
        const float power = std::ldexp(1.0f, i);
        check(power);
        check(std::nextafter(power, 0.0f));
        check(std::nextafter(power, 1e38f));
    }
    for (int i = 0; i < 20000; ++i) check(static_cast<float>(random() % 100000000));
    for (int i = 0; i < 20000; ++i) check(static_cast<float>(random() % 100000) / 100.0f);
}

}  // namespace
