#include "engine/render/Painter.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/PainterDemo.hpp"
#include "engine/text/TextRenderer.hpp"
#include "platform/TempDir.hpp"

namespace {

using namespace engine;

// Off screen with the software renderer: 540 x 1200 leaves 120-pixel bars above and
// below the 540 x 960 canvas, so one output pixel is two canvas units.
struct PainterFixture : testing::Test {
    static constexpr int kW = 540, kH = 1200, kBar = 120;
    const Color kBars = Color::Hex(0x102030);
    const Color kBackground = Color::Hex(0xF0E0F0);

    Display display;
    TextRenderer text;
    std::unique_ptr<Painter> painter;
    std::vector<std::uint8_t> px;

    void SetUp() override {
        ASSERT_TRUE(display.OpenOffscreen(kW, kH));
        painter = std::make_unique<Painter>(display.Renderer(), &text);
        painter->SetFit(display.Fit());
        painter->BeginFrame(kBackground, kBars);
    }

    void ReadBack() {
        px.assign(static_cast<std::size_t>(kW) * kH * 4, 0);
        ASSERT_EQ(SDL_RenderReadPixels(display.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                       px.data(), kW * 4),
                  0);
    }
    Color Output(int x, int y) const {
        const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kW + x) * 4];
        return Color(p[0], p[1], p[2], p[3]);
    }
    // The output pixel under a canvas point.
    Color At(float cx, float cy) const {
        return Output(static_cast<int>(cx / 2), kBar + static_cast<int>(cy / 2));
    }
};

void ExpectColor(Color actual, Color expected, int tolerance = 2) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST_F(PainterFixture, RoundedButtonFillsInsideCornersAndLeavesBarsAlone) {
    const Color pink = Color::Hex(0xF2468F);
    painter->FillRoundedRect(RectF{200, 800, 680, 200}, 80, pink);
    ReadBack();
    ExpectColor(At(540, 900), pink);
    ExpectColor(At(210, 900), pink);  // straight side
    ExpectColor(At(540, 806), pink);  // straight top
    // Just inside the bounding box at a corner, but outside the rounding.
    ExpectColor(At(206, 806), kBackground);
    ExpectColor(At(874, 994), kBackground);
    ExpectColor(At(100, 100), kBackground);
    // Letterbox bars stay the bar colour, drawing included.
    ExpectColor(Output(10, 10), kBars);
    ExpectColor(Output(kW / 2, kH - 5), kBars);
}

TEST_F(PainterFixture, NothingDrawsIntoTheBars) {
    painter->FillRect(RectF{-500, -500, 3000, 3000}, Color(255, 0, 0));
    ReadBack();
    ExpectColor(Output(kW / 2, kBar - 1), kBars);
    ExpectColor(Output(kW / 2, kBar + 960), kBars);
    ExpectColor(Output(kW / 2, kBar), Color(255, 0, 0));
}

// A frame whose canvas the world's sky covers: only the bars are painted, wherever they
// are, and the canvas keeps what it had until the sky comes.
TEST(PainterCoveredFrame, PaintsTheBarsOnlyAndClipsToTheCanvas) {
    const Color kBars = Color::Hex(0x102030), kOld = Color(255, 0, 255), kRed = Color(255, 0, 0);
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{540, 1200}, Size{720, 1000}, Size{540, 960}}) {
        SCOPED_TRACE(testing::Message() << size.w << " x " << size.h);
        Display display;
        ASSERT_TRUE(display.OpenOffscreen(size.w, size.h));
        TextRenderer text;
        Painter painter(display.Renderer(), &text);
        painter.SetFit(display.Fit());
        SDL_Renderer* r = display.Renderer();
        SDL_SetRenderDrawColor(r, kOld.r, kOld.g, kOld.b, 255);
        SDL_RenderClear(r);
        painter.BeginCoveredFrame(kBars);
        painter.FillRect(RectF{-500, -500, 3000, 3000}, kRed);  // only the canvas takes it
        std::vector<std::uint8_t> px(static_cast<std::size_t>(size.w) * size.h * 4);
        ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), size.w * 4), 0);
        const CanvasFit::PixelRect c = display.Fit().CanvasPixels();
        int wrong = 0;
        for (int y = 0; y < size.h; ++y)
            for (int x = 0; x < size.w; ++x) {
                const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size.w + x) * 4];
                const bool in = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                const Color want = in ? kRed : kBars;
                wrong += !(Color(p[0], p[1], p[2], p[3]) == want.WithAlpha(255));
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(PainterFixture, GradientsRunTopToBottomAndLeftToRight) {
    painter->FillRoundedRect(RectF{100, 100, 400, 400}, 40, Color(255, 0, 0), Color(0, 0, 255));
    painter->HorizontalGradient(RectF{600, 100, 400, 400}, Color(0, 255, 0), Color(0, 0, 0));
    ReadBack();
    Color top = At(300, 110), bottom = At(300, 490);
    EXPECT_GT(top.r, 230);
    EXPECT_LT(top.b, 25);
    EXPECT_GT(bottom.b, 230);
    EXPECT_LT(bottom.r, 25);
    EXPECT_GT(At(610, 300).g, 230);
    EXPECT_LT(At(990, 300).g, 25);
}

// Flat triangles blend by their own alpha, not by whatever fill came before them: an
// opaque fill leaves blending off, a see-through one leaves it on.
TEST_F(PainterFixture, FlatTrianglesBlendByTheirOwnAlpha) {
    const Color under = Color(0, 200, 0);
    struct Case {
        Color before;  // a fill elsewhere, drawn just before the triangle
        Color triangle;
        Color expected;
    } cases[] = {
        {Color(10, 10, 10), Color(255, 0, 0, 128), Color(128, 100, 0)},
        {Color(10, 10, 10, 100), Color(255, 0, 0), Color(255, 0, 0)},
    };
    for (const Case& c : cases) {
        painter->FillRect(RectF{0, 0, 1080, 1920}, under);
        painter->FillRect(RectF{0, 1800, 100, 100}, c.before);
        const float x0 = 300, y0 = 300, x1 = 700, y1 = 700;
        painter->Triangles(
            {Vertex{x0, y0, c.triangle}, Vertex{x1, y0, c.triangle}, Vertex{x0, y1, c.triangle}});
        ReadBack();
        SCOPED_TRACE(static_cast<int>(c.triangle.a));
        ExpectColor(At(400, 400), c.expected);
    }
}

TEST_F(PainterFixture, ClipsNestAndPopBack) {
    painter->PushClip(RectF{0, 0, 540, 1920});
    painter->PushClip(RectF{270, 0, 540, 1920});  // the two overlap on 270..540
    painter->FillRect(RectF{0, 0, 1080, 1920}, Color(255, 0, 0));
    painter->PopClip();
    painter->FillRect(RectF{0, 1800, 1080, 120}, Color(0, 255, 0));
    painter->PopClip();
    ReadBack();
    ExpectColor(At(100, 500), kBackground);
    ExpectColor(At(400, 500), Color(255, 0, 0));
    ExpectColor(At(700, 500), kBackground);
    ExpectColor(At(100, 1850), Color(0, 255, 0));
    ExpectColor(At(700, 1850), kBackground);
}

TEST_F(PainterFixture, SpriteFillFractionAspectAndReplacedPixels) {
    AssetLibrary library;
    Sprite wide{"wide", 4, 2, std::vector<std::uint32_t>(8, 0xFF0000FFu)};  // red, RGBA bytes
    const Sprite& s = library.AddSprite(wide);

    SpriteStyle half;
    half.fill = 0.5f;
    painter->DrawSprite(s, RectF{0, 0, 400, 400}, half);
    SpriteStyle fit;
    fit.keepAspect = true;
    painter->DrawSprite(s, RectF{500, 0, 400, 400}, fit);
    SpriteStyle over;
    over.fill = 7.0f;  // clamped to all of it
    painter->DrawSprite(s, RectF{0, 500, 400, 100}, over);
    ReadBack();
    ExpectColor(At(100, 200), Color(255, 0, 0));
    ExpectColor(At(300, 200), kBackground);
    ExpectColor(At(700, 40), kBackground);  // a 2:1 picture in a square: bands above and below
    ExpectColor(At(700, 200), Color(255, 0, 0));
    ExpectColor(At(390, 550), Color(255, 0, 0));

    // New pixels under the same sprite address must not draw the stale texture.
    library.AddSprite(Sprite{"wide", 4, 2, std::vector<std::uint32_t>(8, 0xFFFF0000u)});
    painter->DrawSprite(s, RectF{0, 1000, 400, 200});
    ReadBack();
    ExpectColor(At(200, 1100), Color(0, 0, 255));
}

TEST_F(PainterFixture, SpriteTexturesOverBudgetGoOnlyBetweenFrames) {
    std::vector<Sprite> sprites;
    for (int i = 0; i < 3; ++i)
        sprites.push_back(
            Sprite{"s" + std::to_string(i), 8, 8, std::vector<std::uint32_t>(64, ~0u)});
    painter->SetSpriteBudget(1);
    SDL_Texture* first = painter->TextureFor(sprites[0]);
    for (const Sprite& s : sprites) painter->DrawSprite(s, RectF{0, 0, 100, 100});
    // Still drawing this frame: every texture handed out stays alive.
    EXPECT_EQ(painter->CachedSprites(), 3u);
    EXPECT_EQ(painter->TextureFor(sprites[0]), first);
    painter->BeginFrame(kBackground, kBars);
    EXPECT_EQ(painter->CachedSprites(), 0u);
    EXPECT_EQ(painter->CachedSpriteBytes(), 0u);
    painter->SetSpriteBudget(1u << 20);
    painter->DrawSprite(sprites[1], RectF{0, 0, 100, 100});
    painter->BeginFrame(kBackground, kBars);
    EXPECT_EQ(painter->CachedSprites(), 1u);
    EXPECT_EQ(painter->CachedSpriteBytes(), 8u * 8u * 4u);
}

TEST_F(PainterFixture, TextStaysInsideItsBoxAndShrinksToFit) {
    painter->FillRect(RectF{0, 0, 1080, 1920}, Color(0, 0, 0));
    TextStyle style = TextStyle::Label(80);
    const RectF box{100, 400, 300, 120};
    painter->DrawText("A label far too long for its little box", box, style);
    ReadBack();
    int white = 0, outside = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < kW; ++x) {
            Color c = Output(x, kBar + y);
            if (c.r < 200 || c.g < 200) continue;
            if (box.Contains(x * 2.0f, y * 2.0f))
                ++white;
            else
                ++outside;
        }
    }
    EXPECT_GT(white, 200);
    EXPECT_EQ(outside, 0);
}

// Text drawn into a box lands at the side its alignment names, in every script.
TEST_F(PainterFixture, TextInkSitsOnTheSideItsAlignmentNames) {
    const RectF box{100, 400, 880, 200};
    struct Case {
        const char* lang;
        const char* text;
    };
    for (const Case& c : {Case{"en", "Ok"}, Case{"ar", "دار"}, Case{"ja", "ラン"}}) {
        for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
            SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(static_cast<int>(align)));
            painter->BeginFrame(kBackground, kBars);
            TextStyle style = TextStyle::Label(100, align);
            style.lang = c.lang;
            painter->DrawText(c.text, box, style);
            ReadBack();
            float x0 = 1e9f, x1 = -1e9f;
            for (int y = kBar; y < kH - kBar; ++y)
                for (int x = 0; x < kW; ++x) {
                    const Color p = Output(x, y);
                    if (p.r == kBackground.r && p.g == kBackground.g && p.b == kBackground.b)
                        continue;
                    x0 = std::min(x0, x * 2.0f);
                    x1 = std::max(x1, x * 2.0f + 2);
                }
            ASSERT_LT(x0, x1) << "nothing drawn";
            EXPECT_GE(x0, box.x);
            EXPECT_LE(x1, box.x + box.w);
            EXPECT_LT(x1 - x0, box.w / 2) << "a short text";
            const float slack = 28;  // the rim and a glyph's side bearing
            const float gap = align == TextAlign::Left    ? x0 - box.x
                              : align == TextAlign::Right ? box.x + box.w - x1
                                                          : std::abs((x0 + x1) / 2 - box.x - box.w / 2);
            EXPECT_LT(gap, align == TextAlign::Center ? slack / 2 : slack);
        }
    }
}

TEST_F(PainterFixture, SavePngWritesTheOutput) {
    PainterDemo(*painter);
    // A folder of its own: other suites on the machine write to the same temp folder.
    TempDir dir;
    const std::string path = dir / "painter_demo.png";
    ASSERT_TRUE(display.SavePng(path));
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, kW);
    EXPECT_EQ(back->h, kH);
    SDL_FreeSurface(back);
}

TEST_F(PainterFixture, WindowPointsMapToCanvasUnitsPastTheBars) {
    float cx = 0, cy = 0;
    display.WindowToCanvas(kW / 2.0f, kBar, cx, cy);
    EXPECT_FLOAT_EQ(cx, 540.0f);
    EXPECT_FLOAT_EQ(cy, 0.0f);
    display.WindowToCanvas(kW, kH - kBar, cx, cy);
    EXPECT_FLOAT_EQ(cx, 1080.0f);
    EXPECT_FLOAT_EQ(cy, 1920.0f);
    display.WindowToCanvas(10, 10, cx, cy);  // in the top bar: above the canvas
    EXPECT_LT(cy, 0.0f);
}

TEST(DisplayTest, HeadlessHasNoRendererAndPaintingIsHarmless) {
    Display display;
    Display::Options o;
    o.mode = Display::Mode::None;
    ASSERT_TRUE(display.Open(o));
    EXPECT_EQ(display.Renderer(), nullptr);
    EXPECT_TRUE(display.PollEvents().empty());
    EXPECT_FALSE(display.SavePng(testing::TempDir() + "never.png"));

    // Without a renderer every call does nothing: no SDL call (which would fail with an
    // invalid renderer and leave its error behind) and no texture kept for later.
    TextRenderer text;
    Painter painter(display.Renderer(), &text);
    const Sprite sprite{"s", 2, 2, std::vector<std::uint32_t>(4, ~0u)};
    SDL_ClearError();
    painter.BeginFrame(Color(0, 0, 0));
    painter.PushClip(RectF{0, 0, 500, 500});
    painter.FillRoundedRect(RectF{0, 0, 100, 100}, 10, Color(255, 0, 0));
    painter.Shadow(RectF{0, 0, 100, 100}, 10, 20, Color(0, 0, 0, 90));
    painter.FillCircle(50, 50, 20, Color(0, 255, 0));
    painter.DrawSprite(sprite, RectF{0, 0, 100, 100});
    painter.DrawText("x", RectF{0, 0, 100, 100}, TextStyle{});
    painter.PopClip();
    EXPECT_STREQ(SDL_GetError(), "");
    EXPECT_EQ(painter.TextureFor(sprite), nullptr);
    EXPECT_EQ(painter.CachedSprites(), 0u);
    EXPECT_EQ(painter.CachedSpriteBytes(), 0u);
    // Layout still works headless: text is measured the same with or without output.
    EXPECT_GT(painter.MeasureText("Play", TextStyle::Label(60)).width, 0.0f);
}

}  // namespace
