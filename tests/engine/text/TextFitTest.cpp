/*
 * Checks how a label is made to fit its box: kept as authored, wrapped, made smaller down to a
 * floor, or cut short with an ellipsis. The fitting takes its measure as a function, so the first
 * two tests pass in simple arithmetic on square characters and can expect exact sizes. The last
 * test passes in the real renderer and checks bounds instead, measuring the fitted text again the
 * way it would be drawn.
 */
#include "engine/text/TextFit.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/LineBreak.hpp"
#include "engine/text/Utf8.hpp"

namespace {

using engine::FittedText;
using engine::FitText;
using engine::TextBox;
using engine::TextRenderer;

// Every character (spaces too) as wide as the font size and every line as tall: what
// fits where can be worked out by hand.
TextRenderer::Size Square(const std::string& text, float size, float wrap) {
    // Counting code points makes the ellipsis one character wide, like a letter.
    const std::u32string para = engine::DecodeUtf8(text);
    TextRenderer::Size m;
    // A wrap of zero or less means one line however wide, and that is also what a zero wrapWidth
    // in the expected results stands for.
    if (wrap <= 0) {
        m.width = static_cast<float>(para.size()) * size;
        m.lines = 1;
    } else {
        // The division rounds down to whole characters: 182 at size 28 is 6.5, so six fit, which
        // is five kana and the ellipsis.
        auto lines = engine::linebreak::Wrap(
            para, static_cast<int>(wrap / size),
            [](std::size_t a, std::size_t b) { return static_cast<int>(b - a); });
        for (auto span : lines.lines)
            m.width = std::max(m.width, static_cast<float>(span.end - span.begin) * size);
        m.lines = static_cast<int>(lines.lines.size());
        m.cutWord = lines.cutWord;
    }
    m.height = static_cast<float>(m.lines) * size;
    return m;
}

struct Case {
    const char* why;
    const char* text;
    float size;
    TextBox box;
    FittedText expected;
};

TEST(TextFitTest, WrapsBeforeItShrinksAndNeverGoesBelowTheFloor) {
    // The expected sizes and ellipsis positions below are worked out from 28, so another floor
    // stops the test here.
    ASSERT_FLOAT_EQ(engine::kMinTextSize, 28.0f) << "14 px at 540 x 960";
    // Example: "Lucky Wheel" in 210 by 70 needs two lines, and 70 / 2 gives size 35, where six
    // characters fit across and each word has five. In 210 by 50 two lines would need size 25,
    // below the floor, so one line at 28 holds seven characters: "Lucky", its space and the
    // ellipsis, with the space dropped.
    const Case cases[] = {
        {"fits as authored", "Play", 40, {200, 50}, {"Play", 40, 0}},
        {"one line needs no height", "Hi", 40, {200, 10}, {"Hi", 40, 0}},
        {"two lines at the authored size rather than one smaller",
         "Lucky Wheel",
         30,
         {210, 96},
         {"Lucky Wheel", 30, 210}},
        {"the largest size whose lines fit the height",
         "Lucky Wheel",
         40,
         {210, 70},
         {"Lucky Wheel", 35, 210}},
        {"one smaller line when no wrap fits", "Claim x2", 40, {280, 50}, {"Claim x2", 35, 0}},
        {"below the floor: cut short at the floor",
         "Lucky Wheel",
         30,
         {210, 50},
         {"Lucky…", 28, 0}},
        {"kana cut short at the floor, not shrunk to 9 px",
         "ラッキールーレット",
         30,
         {182, 50},
         {"ラッキール…", 28, 0}},
        {"a word is never cut across lines: the floor, then the ellipsis",
         "Bartholomew",
         40,
         {300, 200},
         {"Bartholom…", 28, 0}},
        {"a long name wraps at its space, as large as its two lines fit",
         "Maximiliana Wolkenstein",
         40,
         {340, 60},
         {"Maximiliana Wolkenstein", 30, 340}},
        {"cut short, the text may still take two lines",
         "Zoe Anna Maria Lopez",
         28,
         {200, 60},
         {"Zoe Anna M…", 28, 200}},
        {"a label authored below the floor keeps its size", "Hello", 20, {50, 20}, {"H…", 20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.why) + ": " + c.text);
        FittedText got = FitText(c.text, c.size, 0, c.box, Square);
        EXPECT_EQ(got.text, c.expected.text);
        EXPECT_FLOAT_EQ(got.size, c.expected.size);
        EXPECT_FLOAT_EQ(got.wrapWidth, c.expected.wrapWidth);
    }
}

// The rim is part of the ink: wrapping leaves room for it on both sides.
TEST(TextFitTest, TheRimStaysInsideTheBox) {
    auto rimmed = [](const std::string& text, float size, float wrap) {
        TextRenderer::Size m = Square(text, size, wrap);
        m.width += 2 * 5;  // a rim of 5 at size 40
        return m;
    };
    // Two letters at 40 take 80 and the rim adds 5 on each side, which fills the 90 exactly. The
    // wrap width must therefore come back as 80, not 90.
    FittedText got = FitText("ab cd", 40, 5, TextBox{90, 200}, rimmed);
    EXPECT_EQ(got.text, "ab cd");
    EXPECT_FLOAT_EQ(got.size, 40);
    EXPECT_FLOAT_EQ(got.wrapWidth, 80);
}

// With the game's fonts, at the reference window: the Japanese wheel caption in its old
// box would have been drawn at about 9 px; fitted it never goes below 14.
TEST(TextFitTest, RealFontsNeverShrinkBelowFourteenPixelsAtTheReference) {
    TextRenderer text;
    const float scale = 0.5f;  // 540 x 960
    // Each label is also fitted under the other languages, so text in a foreign script has to keep
    // to the same bounds.
    for (const char* lang : {"ja", "en", "ar", "zh-Hans"})
        for (const char* label : {"ラッキールーレット", "Spins to a sure outfit: 3",
                                  "دورات متبقية لزي مضمون: 3", "必得服装剩余次数：3"}) {
            SCOPED_TRACE(std::string(lang) + ": " + label);
            engine::TextStyle style = engine::TextStyle::Label(30);
            style.lang = lang;
            auto measure = [&](const std::string& t, float size, float wrap) {
                engine::TextStyle s = style;
                s.size = size;
                // The rim shrinks in step with the letters; the style drawn below must scale it
                // the same way, or the second measure would not match the fitted one.
                s.outline = style.outline * size / style.size;
                s.wrapWidth = wrap;
                return text.Measure(t, s, scale);
            };
            FittedText got =
                FitText(label, style.size, style.outline, TextBox{182, 50, 1.0f / scale}, measure);
            // The fitted size is in design units; at scale 0.5 the floor of 28 becomes 14 pixels.
            EXPECT_GE(got.size * scale, 14.0f);
            engine::TextStyle drawn = style;
            drawn.size = got.size;
            drawn.outline = style.outline * got.size / style.size;
            drawn.wrapWidth = got.wrapWidth;
            TextRenderer::Size m = text.Measure(got.text, drawn, scale);
            EXPECT_LE(m.width, 182.0f + 1.0f) << got.text;
            // One line is not held to the box height, as in the "Hi" row above, so only wrapped
            // text is checked against it.
            if (m.lines > 1) {
                EXPECT_LE(m.height, 50.0f + 1.0f) << got.text;
            }
        }
}

}  // namespace
