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

// Where a text picture holds ink: alpha of at least half, in pixels, bounds inclusive.
struct Ink {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < x0; }
    int Width() const { return x1 - x0 + 1; }
    void Add(int x, int y) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
};

bool Inked(const SDL_Surface* s, int x, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
    return (row[x] >> 24) >= 128;
}

// The ink of rows [top, bottom) of a picture.
Ink InkOf(const SDL_Surface* s, int top = 0, int bottom = 1 << 20) {
    Ink ink;
    for (int y = std::max(top, 0); y < std::min(bottom, s->h); ++y)
        for (int x = 0; x < s->w; ++x)
            if (Inked(s, x, y)) ink.Add(x, y);
    return ink;
}

// Where `piece`, a picture of part of a text drawn alone, sits in `whole`, a picture of
// the text on the same line height: the shift with the least difference of alpha over
// the piece's ink. Gives the centre of the piece's ink there, and the mean difference.
struct Found {
    float centre = 0;
    float difference = 255;
};
Found Locate(const SDL_Surface* whole, const SDL_Surface* piece) {
    auto alpha = [](const SDL_Surface* s, int x, int y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        return static_cast<int>(row[x] >> 24);
    };
    const Ink ink = InkOf(piece);
    Found best;
    if (ink.Empty() || whole->h != piece->h) return best;
    for (int dx = -ink.x0; dx + ink.x1 < whole->w; ++dx) {
        long diff = 0, count = 0;
        for (int y = ink.y0; y <= ink.y1; ++y)
            for (int x = ink.x0; x <= ink.x1; ++x) {
                diff += std::abs(alpha(whole, x + dx, y) - alpha(piece, x, y));
                ++count;
            }
        const float mean = static_cast<float>(diff) / static_cast<float>(count);
        if (mean < best.difference) best = {static_cast<float>(dx) + (ink.x0 + ink.x1) / 2.0f, mean};
    }
    return best;
}

// Stretches of inked rows, top to bottom: the lines of a text.
std::vector<Ink> InkLines(const SDL_Surface* s) {
    std::vector<Ink> lines;
    int start = -1;
    for (int y = 0; y <= s->h; ++y) {
        const bool any = y < s->h && !InkOf(s, y, y + 1).Empty();
        if (any && start < 0) start = y;
        if (!any && start >= 0) {
            lines.push_back(InkOf(s, start, y));
            start = -1;
        }
    }
    return lines;
}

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

// Arabic is read from the right: a word's first letter is drawn rightmost, its last
// letter leftmost. Letters that do not join the next one (alef, dal, reh, zain, waw) end
// a stretch that is drawn just as it is alone, so each stretch is found in the word's
// picture by its own, and their places give the order.
TEST_F(TextTest, ArabicWordsReadFromTheRightInPixels) {
    struct Case {
        const char* word;
        std::vector<const char*> stretches;  // in reading order
    };
    const Case cases[] = {
        {"زاد", {"ز", "ا", "د"}},          // "he added": zain, alef, dal
        {"ورد", {"و", "ر", "د"}},          // "rose": waw, reh, dal
        {"دار", {"د", "ا", "ر"}},          // "house": dal, alef, reh
        {"المستوى", {"ا", "لمستوى"}},     // "the level": alef, then one joined stretch
        {"وردة حمراء", {"و", "ر", "دة", "حمر", "ا", "ء"}},  // "a red rose"
    };
    TextStyle style;
    style.size = 72;
    style.lang = "ar";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        SDL_Surface* word = text_->RenderSurface(c.word, style, 1.0f);
        ASSERT_NE(word, nullptr);
        float previous = static_cast<float>(word->w);
        for (const char* stretch : c.stretches) {
            SCOPED_TRACE(stretch);
            SDL_Surface* alone = text_->RenderSurface(stretch, style, 1.0f);
            ASSERT_NE(alone, nullptr);
            const Found found = Locate(word, alone);
            SDL_FreeSurface(alone);
            EXPECT_LT(found.difference, 8.0f) << "drawn in the word as alone";
            EXPECT_LT(found.centre, previous) << "left of the stretch read before it";
            previous = found.centre;
        }
        SDL_FreeSurface(word);
    }
}

// Lines of one text line up by the style's alignment inside its picture. Both lines end
// and begin with the same letter, so their ink edges coincide exactly when aligned.
TEST_F(TextTest, LinesOfOnePictureAlignByTheStyle) {
    struct Case {
        TextAlign align;
        const char* text;
        const char* lang;
    };
    const Case cases[] = {
        {TextAlign::Left, "WAW WAW\nWAW", "en"},   {TextAlign::Center, "WAW WAW\nWAW", "en"},
        {TextAlign::Right, "WAW WAW\nWAW", "en"},  {TextAlign::Right, "دار دار\nدار", "ar"},
        {TextAlign::Left, "دار دار\nدار", "ar"},   {TextAlign::Right, "ランウェイ\nイ", "ja"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(static_cast<int>(c.align)));
        TextStyle style = TextStyle::Label(64, c.align);
        style.lang = c.lang;
        SDL_Surface* s = text_->RenderSurface(c.text, style, 1.0f);
        ASSERT_NE(s, nullptr);
        const std::vector<Ink> lines = InkLines(s);
        const int width = s->w;
        SDL_FreeSurface(s);
        ASSERT_EQ(lines.size(), 2u);
        const Ink &wide = lines[0], &narrow = lines[1];
        ASSERT_LT(narrow.Width() * 3, wide.Width() * 2) << "the second line is the short one";
        switch (c.align) {
            case TextAlign::Left:
                EXPECT_EQ(narrow.x0, wide.x0);
                EXPECT_LT(wide.x0, width / 8);
                break;
            case TextAlign::Right:
                EXPECT_EQ(narrow.x1, wide.x1);
                EXPECT_GT(wide.x1, width - width / 8);
                break;
            case TextAlign::Center:
                EXPECT_NEAR(narrow.x0 + narrow.x1, wide.x0 + wide.x1, 2);
                break;
        }
    }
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
        TextRenderer::Size line = text_->Measure(sample, one);
        TextStyle wrapped = one;
        wrapped.wrapWidth = line.width / 3.0f;
        TextRenderer::Size box = text_->Measure(sample, wrapped);
        EXPECT_LE(box.width, wrapped.wrapWidth + 1.0f);
        EXPECT_GE(box.height, line.height * 3.0f - 1.0f);
        EXPECT_LE(box.height, line.height * 5.0f);
        EXPECT_GE(box.lines, 3);
        EXPECT_FALSE(box.cutWord) << "every line ends where a line may end";
    }
    // A word wider than the line is cut, and the measure says so: a label fitting its
    // box makes the text smaller rather than show it so.
    TextStyle narrow;
    narrow.size = 40;
    narrow.wrapWidth = text_->Measure("Bartholomew", narrow).width / 2.0f;
    TextRenderer::Size cut = text_->Measure("Bartholomew", narrow);
    EXPECT_GE(cut.lines, 2);
    EXPECT_TRUE(cut.cutWord);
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
