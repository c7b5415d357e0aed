/*
 * Text is checked here at several depths: the pure helpers for UTF-8 and visual order, the split
 * of a line into runs with a face and a direction, the measured sizes, and finally the rendered
 * pixels and cached textures. The layout and measuring tests share one TextRenderer without
 * attaching an SDL renderer to it. The cache test makes its own, because it attaches a renderer
 * and changes the limits, which would leak into the other tests.
 */
#include "engine/text/TextRenderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/PainterDemo.hpp"
#include "engine/text/BidiText.hpp"
#include "engine/text/Utf8.hpp"

namespace {

using engine::FontChain;
using engine::TextAlign;
using engine::TextRenderer;
using engine::TextStyle;
using Face = FontChain::Face;

// Fonts are opened once for the whole suite, as the game does.
class TextTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { text_ = new TextRenderer(); }
    static void TearDownTestSuite() {
        delete text_;
        text_ = nullptr;
    }
    static TextRenderer* text_;
};
TextRenderer* TextTest::text_ = nullptr;

TEST_F(TextTest, EveryLanguageSampleHasAllItsGlyphs) {
    std::set<std::string> covered;
    for (const auto& [lang, sample] : engine::LanguageSamples()) {
        SCOPED_TRACE(lang);
        EXPECT_EQ(text_->MissingGlyphs(sample, lang), 0) << sample;
        covered.insert(lang);
    }
    // The other direction: a language the renderer offers but no sample covers would otherwise
    // pass unnoticed.
    for (const std::string& lang : TextRenderer::Languages())
        EXPECT_TRUE(covered.count(lang)) << lang;
    // The count is real: a script none of the fonts has is reported.
    EXPECT_EQ(text_->MissingGlyphs("ok \U00013000\U00013001", "en"), 2);
}

TEST_F(TextTest, ArabicRunsRightToLeftWithDigitsInReadingOrder) {
    // "Level 12": the number comes last when read, so it is drawn leftmost, and its
    // digits keep their order.
    auto runs = text_->LayoutLine("المستوى 12", "ar");
    // Must stop here on failure, because front() and back() on an empty list are undefined.
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs.front().text, "12");
    EXPECT_FALSE(runs.front().rtl);
    EXPECT_TRUE(runs.back().rtl);
    EXPECT_EQ(runs.back().face, Face::Arabic);

    // A Latin sentence with an Arabic word keeps the Latin first.
    auto mixed = text_->LayoutLine("Win مرحبا now", "en");
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_EQ(mixed[0].text, "Win ");
    EXPECT_TRUE(mixed[1].rtl);
    EXPECT_FALSE(mixed[2].rtl);
}

TEST(BidiTextTest, VisualOrderReversesRightToLeftStretches) {
    using engine::BidiText;
    // The input is one embedding level per item, odd for right to left; the result lists, from
    // left to right, which item is drawn at each place.
    EXPECT_EQ(BidiText::VisualOrder({0, 0, 0}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(BidiText::VisualOrder({1, 1, 1}), (std::vector<int>{2, 1, 0}));
    // Arabic, number, Arabic: the number stays between, read left to right.
    EXPECT_EQ(BidiText::VisualOrder({1, 2, 1}), (std::vector<int>{2, 1, 0}));
    // Only the odd stretch, items 1 and 2, is turned round; the even items at both ends keep their
    // places.
    EXPECT_EQ(BidiText::VisualOrder({0, 1, 1, 0}), (std::vector<int>{0, 2, 1, 3}));
}

TEST_F(TextTest, EachChineseJapaneseAndKoreanTextUsesItsRegionalFace) {
    struct Case {
        const char* lang;
        Face face;
    };
    for (Case k : {Case{"zh-Hans", Face::CjkSC}, Case{"zh-Hant", Face::CjkTC},
                   Case{"ja", Face::CjkJP}, Case{"ko", Face::CjkKR}}) {
        SCOPED_TRACE(k.lang);
        // The characters are the same each time, so the language alone can account for a different
        // face.
        auto runs = text_->LayoutLine("时装秀", k.lang);
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs[0].face, k.face);
    }
    // Latin text picks the Latin face and falls back for the Chinese part only.
    auto runs = text_->LayoutLine("Go 时装", "en");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].face, Face::Latin);
    EXPECT_EQ(runs[1].face, Face::CjkSC);
}

TEST_F(TextTest, WrappingBreaksLinesWithinTheWidth) {
    for (const char* sample : {"Dress up and win the runway against every rival!",
                               "着せ替えでランウェイの女王になって、ライバル全員に勝とう！"}) {
        SCOPED_TRACE(sample);
        TextStyle one;
        one.size = 40;
        one.lang = "ja";
        // wrapWidth is left at its default here, which gives the size of the text on a single line
        // to compare with.
        TextRenderer::Size line = text_->Measure(sample, one);
        TextStyle wrapped = one;
        wrapped.wrapWidth = line.width / 3.0f;
        TextRenderer::Size box = text_->Measure(sample, wrapped);
        EXPECT_LE(box.width, wrapped.wrapWidth + 1.0f);
        // A third of the width needs at least three lines. Breaks seldom fall exactly at the
        // limit, so up to five are accepted; the single unit of slack absorbs rounding.
        EXPECT_GE(box.height, line.height * 3.0f - 1.0f);
        EXPECT_LE(box.height, line.height * 5.0f);
    }
}

TEST_F(TextTest, OutlineWidensTheTextByTheRimOnEachSide) {
    TextStyle plain;
    plain.size = 50;
    TextStyle rimmed = plain;
    rimmed.outline = 4;
    TextRenderer::Size a = text_->Measure("Runway", plain), b = text_->Measure("Runway", rimmed);
    // A rim of 4 counts on both sides of each axis: 2 * 4 = 8.
    EXPECT_FLOAT_EQ(b.width, a.width + 8);
    EXPECT_FLOAT_EQ(b.height, a.height + 8);

    // White fill on a dark rim: both colours are in the picture.
    SDL_Surface* s = text_->RenderSurface("Ok", TextStyle::Label(60), 1.0f);
    ASSERT_NE(s, nullptr);
    bool white = false, dark = false;
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may exceed the width times four, so the row is found with byte
        // arithmetic before the cast.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = row[x];
            // Half-transparent edge pixels are skipped, as their colours are no proof of either
            // the fill or the rim. The shifts read alpha, red, green and blue from the top byte
            // down.
            if ((p >> 24) < 250) continue;
            if (((p >> 16) & 0xFF) > 250 && (p & 0xFF) > 250) white = true;
            if (((p >> 16) & 0xFF) < 80 && ((p >> 8) & 0xFF) < 40) dark = true;
        }
    }
    SDL_FreeSurface(s);
    EXPECT_TRUE(white);
    EXPECT_TRUE(dark);
}

TEST_F(TextTest, RenderedStringsAreCachedWithinTheLimit) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    // This renderer draws into the surface, so the surface has to outlive it; the clean-up at the
    // end keeps that order.
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr);
    TextRenderer local;
    local.SetRenderer(r);
    local.SetCacheLimits(4, 64u << 20);
    TextStyle style;
    auto first = local.Render("label 0", style, 1.0f);
    ASSERT_NE(first.texture, nullptr);
    // The same text, style and scale must return the very same texture, which shows that nothing
    // was rendered twice.
    EXPECT_EQ(local.Render("label 0", style, 1.0f).texture, first.texture);
    // With "label 0" that makes ten different strings against a limit of four, so older entries
    // have to go.
    for (int i = 1; i < 10; ++i) local.Render("label " + std::to_string(i), style, 1.0f);
    EXPECT_LE(local.CachedTextures(), 4u);
    // A different colour is a different picture.
    TextStyle red = style;
    red.color = engine::Color(255, 0, 0);
    EXPECT_NE(local.Render("label 9", red, 1.0f).texture,
              local.Render("label 9", style, 1.0f).texture);
    // Detached first, because SDL_DestroyRenderer also frees the renderer's textures, and `local`
    // lives until the end of the test.
    local.SetRenderer(nullptr);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

TEST(Utf8Test, BrokenBytesBecomeReplacementCharacters) {
    EXPECT_EQ(engine::DecodeUtf8("a\xC3\xA9"), U"aé");
    // A lead byte with its second byte cut off gives one replacement character, and the text
    // before it is kept.
    EXPECT_EQ(engine::DecodeUtf8("a\xC3"), U"a\uFFFD");
    // Decoded naively these three bytes would give U+002F, a slash, in a longer form than UTF-8
    // allows. Each rejected byte gets its own replacement.
    EXPECT_EQ(engine::DecodeUtf8("\xE0\x80\xAF"), U"\uFFFD\uFFFD\uFFFD");  // overlong
    EXPECT_EQ(engine::EncodeUtf8(U"时装é"), "时装é");
}

}  // namespace
