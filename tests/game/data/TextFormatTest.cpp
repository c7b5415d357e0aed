/*
 * Pins two text helpers: FloatText must give the shortest plain decimal text of a float, and
 * FormatText must put its arguments into the numbered placeholders.
 */
#include <gtest/gtest.h>

#include "game/data/TextFormat.hpp"

TEST(TextFormat, FloatsShowTheirShortestText) {
    // 1e7f guards against exponent form: large values must still come out as plain digits.
    const std::pair<float, const char*> cases[] = {
        {1500.0f, "1500"}, {12.5f, "12.5"},       {0.0f, "0"},       {0.1f, "0.1"},
        {-3.0f, "-3"},     {120000.0f, "120000"}, {1e7f, "10000000"}};
    for (auto [value, text] : cases) EXPECT_EQ(FloatText(value), text) << value;
}

TEST(TextFormat, PlaceholdersFillInOrder) {
    EXPECT_EQ(FormatText("count : {0}", "42"), "count : 42");
    EXPECT_EQ(FormatText("level:{0},count:{1}", "4", "17"), "level:4,count:17");
    EXPECT_EQ(FormatText("Level_Play_{0}", "10"), "Level_Play_10");
}
