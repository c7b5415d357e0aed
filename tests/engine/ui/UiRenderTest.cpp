#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/FrameRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FigureView.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiParticles.hpp"
#include "engine/ui/UiRenderer.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "engine/world/Figure.hpp"
#include "support/Frames.hpp"

using namespace engine;
using testing_support::RunFor;

namespace {

// The UI drawn off screen with the software renderer at a quarter of the canvas size
// (one pixel = four canvas units), read back and checked pixel by pixel.
struct UiRenderFixture : ::testing::Test {
    static constexpr int kW = 270, kH = 480;

    Display display;
    std::unique_ptr<Scene> scene;
    GameObject* canvas = nullptr;
    UiRoot* root = nullptr;
    std::unique_ptr<FrameRenderer> frame;

    void SetUp() override {
        ASSERT_TRUE(display.OpenOffscreen(kW, kH));
        scene = std::make_unique<Scene>();
        scene->MakeCurrent();
        canvas = &scene->CreateObject("Canvas");
        root = &canvas->AddComponent<UiRoot>();
        frame = std::make_unique<FrameRenderer>(display, "en");
    }
    void TearDown() override {
        PopupRegistry::Clear();
        frame.reset();
        scene.reset();
    }

    struct Shot {
        std::vector<std::uint32_t> px;
        Color At(float cx, float cy) const {
            int x = static_cast<int>(cx / 4), y = static_cast<int>(cy / 4);
            std::uint32_t v = px[static_cast<std::size_t>(y) * kW + x];
            return Color(static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                         static_cast<std::uint8_t>(v));
        }
        // Pixels that differ from `other` inside / outside the canvas rectangle r.
        std::pair<int, int> Changed(const Shot& other, float x, float y, float w, float h) const {
            int in = 0, out = 0;
            for (int j = 0; j < kH; ++j)
                for (int i = 0; i < kW; ++i) {
                    std::size_t k = static_cast<std::size_t>(j) * kW + i;
                    if (px[k] == other.px[k]) continue;
                    float cx = i * 4.0f + 2, cy = j * 4.0f + 2;
                    bool inside = cx >= x && cx < x + w && cy >= y && cy < y + h;
                    ++(inside ? in : out);
                }
            return {in, out};
        }
        // Canvas bounds of the pixels that differ from `other`: {x0, y0, x1, y1}, or
        // x1 < x0 when none does.
        std::array<float, 4> ChangedBounds(const Shot& other) const {
            std::array<float, 4> b{1e9f, 1e9f, -1e9f, -1e9f};
            for (int j = 0; j < kH; ++j)
                for (int i = 0; i < kW; ++i) {
                    std::size_t k = static_cast<std::size_t>(j) * kW + i;
                    if (px[k] == other.px[k]) continue;
                    b = {std::min(b[0], i * 4.0f), std::min(b[1], j * 4.0f),
                         std::max(b[2], i * 4.0f + 4), std::max(b[3], j * 4.0f + 4)};
                }
            return b;
        }
    };

    Shot Draw() {
        // Every shot renders a fresh frame, so changes made to the components just before are in
        // it.
        frame->Render(*scene);
        Shot s;
        s.px.resize(static_cast<std::size_t>(kW) * kH);
        SDL_RenderReadPixels(display.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, s.px.data(),
                             kW * 4);
        return s;
    }

    GameObject& Node(GameObject& parent, float x, float y, float w, float h) {
        GameObject& o = scene->CreateObject("node", &parent);
        // Mind the order: Node takes the position first, Anchored the size first.
        o.AddComponent<RectTransform>().Anchored({0, 0}, w, h, x, y);
        return o;
    }
    Image& Panel(GameObject& parent, float x, float y, float w, float h, Color c) {
        Image& img = Node(parent, x, y, w, h).AddComponent<Image>();
        img.color = c;
        return img;
    }
};

// Alpha is left out, since At doesn't carry it over.
bool Near(Color a, Color b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

int Sum(Color c) {
    return c.r + c.g + c.b;
}

const Sprite& SolidSprite() {
    // Static because an image keeps just a pointer to its sprite, which must stay valid as long as
    // the scene can draw it.
    static const Sprite s{"solid", 8, 8, std::vector<std::uint32_t>(64, 0xFF00FF00u)};  // green
    return s;
}

}  // namespace

TEST_F(UiRenderFixture, PanelDrawsExactlyInItsLaidOutRectAndFadesWithItsGroup) {
    Shot before = Draw();
    // Nested: the parent is placed by its anchors, the panel inside it.
    GameObject& holder = Node(*canvas, 100, 300, 800, 800);
    const Color red(220, 20, 40);
    // Holder (100, 300) plus the inner (100, 100) puts the panel at canvas (200, 400), the
    // rectangle checked below.
    Panel(holder, 100, 100, 400, 200, red);
    Shot after = Draw();
    EXPECT_TRUE(Near(after.At(400, 500), red));
    auto [in, out] = after.Changed(before, 200, 400, 400, 200);
    EXPECT_GT(in, 90 * 40);  // nearly all of the 100 x 50 pixels
    EXPECT_EQ(out, 0);

    // Set on the parent, so the panel fades only if the group's alpha reaches its children.
    holder.AddComponent<CanvasGroup>().alpha = 0.5f;
    Shot faded = Draw();
    Color bg = before.At(400, 500), half = faded.At(400, 500);
    // At half alpha the colour lies midway between background and red; the tolerance of 4 allows
    // for rounding in the blend.
    EXPECT_NEAR(half.r, (bg.r + red.r) / 2, 4);
    EXPECT_NEAR(half.g, (bg.g + red.g) / 2, 4);
}

TEST_F(UiRenderFixture, ButtonDarkensAndShrinksWhilePressedAndGreysWhenNotInteractable) {
    Image& face = Panel(*canvas, 300, 800, 480, 160, Color::Hex(0xF2468F));
    Button& button = face.gameObject().AddComponent<Button>();
    // The face starts at y 800, pixel row 200. The point at 804 falls in row 201, the second row
    // of the face, so a small shrink is enough to uncover it.
    const float cx = 540, cy = 905, nearTop = 804;  // cy: below the gloss
    Shot normal = Draw();

    InputEvent down;
    down.type = InputEvent::Type::PointerDown;
    down.x = cx;
    down.y = cy;
    root->HandleEvent(down);
    ASSERT_TRUE(button.IsPressed());
    Shot pressed = Draw();
    EXPECT_LT(Sum(pressed.At(cx, cy)), Sum(normal.At(cx, cy)) - 30);
    // The face sinks and shrinks: its top edge no longer covers this row.
    EXPECT_NE(pressed.At(cx, nearTop), normal.At(cx, nearTop));

    InputEvent up = down;
    up.type = InputEvent::Type::PointerUp;
    // Released before it is disabled, so the grey shot shows a button at rest, not a pressed one.
    root->HandleEvent(up);
    button.interactable = false;
    Shot greyed = Draw();
    Color g = greyed.At(cx, cy), n = normal.At(cx, cy);
    EXPECT_GT(n.r - n.g, 80) << "the face is pink while it can be pressed";
    // Grey means that the three channels lie close together, whatever the brightness.
    EXPECT_LT(std::abs(g.r - g.g), 20);
    EXPECT_LT(std::abs(g.g - g.b), 20);
}

TEST_F(UiRenderFixture, SpriteFillCropsFromTheChosenSide) {
    struct Case {
        Image::Fill method;
        bool fromEnd;
        float shownX, shownY, hiddenX, hiddenY;  // canvas points in the 400 x 400 image
    };
    // The image covers x 140 to 540 and y 100 to 500, so half a fill ends at x 340 or y 300. Each
    // case has one point on either side of that edge, and turning the direction round swaps the
    // two.
    const Case cases[] = {
        {Image::Fill::Horizontal, false, 200, 300, 500, 300},
        {Image::Fill::Horizontal, true, 500, 300, 200, 300},
        {Image::Fill::Vertical, false, 340, 150, 340, 450},
        {Image::Fill::Vertical, true, 340, 450, 340, 150},
    };
    const Color green(0, 255, 0);
    Image& img = Panel(*canvas, 140, 100, 400, 400, Color(255, 255, 255));
    img.sprite = &SolidSprite();
    Shot before;
    // The baseline is taken with the image switched off, so it shows what lies behind it.
    img.SetEnabled(false);
    before = Draw();
    img.SetEnabled(true);
    for (const Case& c : cases) {
        img.fillMethod = c.method;
        img.fillFromEnd = c.fromEnd;
        img.SetFillAmount(0.5f);
        Shot s = Draw();
        SCOPED_TRACE(static_cast<int>(c.method) * 2 + c.fromEnd);
        EXPECT_TRUE(Near(s.At(c.shownX, c.shownY), green));
        // Exact equality holds here because the cropped part must not touch the background at all.
        EXPECT_EQ(s.At(c.hiddenX, c.hiddenY), before.At(c.hiddenX, c.hiddenY));
    }
    img.SetFillAmount(-3);  // clamped to nothing
    // The rectangle is the whole canvas, so `first` counts every changed pixel on screen.
    EXPECT_EQ(Draw().Changed(before, 0, 0, 1080, 1920).first, 0);
}

TEST_F(UiRenderFixture, ProgressBarFillsToItsValueFromTheChosenSide) {
    ProgressBar& bar = Node(*canvas, 100, 900, 880, 80).AddComponent<ProgressBar>();
    bar.backColor = Color(20, 40, 200);
    bar.fillColor = Color(0, 200, 0);
    for (bool fromEnd : {false, true}) {
        SCOPED_TRACE(fromEnd);
        bar.fillFromEnd = fromEnd;
        bar.SetValue(0.3f);
        Shot s = Draw();
        // A tenth of the way in from the side it fills from, and past the middle.
        const float in = fromEnd ? 0.9f : 0.1f, out = fromEnd ? 0.3f : 0.7f;
        // The bar spans x 100 to 980. At 0.3 from the left the fill ends at 364, with the points
        // at 188 and 716; from the right it starts at 716, with the points at 892 and 364.
        Color filled = s.At(100 + 880 * in, 940), empty = s.At(100 + 880 * out, 940);
        // Green only has to lead clearly, so shading on the fill doesn't break the check.
        EXPECT_GT(filled.g, filled.r + 60);
        EXPECT_GT(filled.g, filled.b + 60);
        EXPECT_TRUE(Near(empty, bar.backColor));
        // The point that was empty must now be filled, which shows that the colour there follows
        // the value.
        bar.SetValue(1.0f);
        Color full = Draw().At(100 + 880 * out, 940);
        EXPECT_GT(full.g, full.b + 60);
    }
}

TEST_F(UiRenderFixture, LabelsDrawOnlyInsideTheirBoxInTheirOwnLanguage) {
    Shot before = Draw();
    struct Case {
        const char* lang;
        const char* text;
    };
    for (const Case& c :
         {Case{"en", "Runway"}, Case{"ar", "المنصة 12"}, Case{"ja", "ランウェイ"}}) {
        SCOPED_TRACE(c.lang);
        Text& t = Node(*canvas, 200, 600, 680, 160).AddComponent<Text>();
        t.text = c.text;
        t.lang = c.lang;
        t.fontSize = 120;
        auto [in, out] = Draw().Changed(before, 200, 600, 680, 160);
        EXPECT_GT(in, 200);
        EXPECT_EQ(out, 0);
        // The old label has to be gone before the next language is drawn, or its pixels would be
        // counted as well. A tick of zero seconds moves no animation on.
        scene->Destroy(&t.gameObject());
        scene->Tick(0);
    }
}

// A label's ink starts at its box's left edge, ends at its right edge or sits in its
// middle, as its alignment says, in every script; never on the other side.
TEST_F(UiRenderFixture, LabelInkSitsOnTheSideItsAlignmentNames) {
    const Shot before = Draw();
    const float x = 100, y = 600, w = 880, h = 200;
    struct Case {
        const char* lang;
        const char* text;
    };
    for (const Case& c : {Case{"en", "Ok"}, Case{"ar", "دار"}, Case{"ja", "ラン"}}) {
        for (Text::Align align : {Text::Align::Left, Text::Align::Center, Text::Align::Right}) {
            SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(static_cast<int>(align)));
            Text& t = Node(*canvas, x, y, w, h).AddComponent<Text>();
            t.text = c.text;
            t.lang = c.lang;
            t.fontSize = 100;
            t.align = align;
            const auto [x0, y0, x1, y1] = Draw().ChangedBounds(before);
            ASSERT_LT(x0, x1) << "nothing drawn";
            EXPECT_GE(x0, x);
            EXPECT_LE(x1, x + w);
            EXPECT_LT(x1 - x0, w / 2) << "a short label";
            // Within the rim and a glyph's side bearing of the named edge.
            const float slack = 28;
            const float gap = align == Text::Align::Left    ? x0 - x
                              : align == Text::Align::Right ? x + w - x1
                                                            : std::abs((x0 + x1 - 2 * x - w) / 2);
            EXPECT_LT(gap, align == Text::Align::Center ? slack / 2 : slack);
            scene->Destroy(&t.gameObject());
            scene->Tick(0);
        }
    }
}

TEST_F(UiRenderFixture, CaretBlinksInsideAFocusedField) {
    InputField& field = Node(*canvas, 140, 700, 800, 140).AddComponent<InputField>();
    field.SetText("Mia");
    Shot unfocused = Draw();
    // The middle of the field: 140 + 400 and 700 + 70.
    root->Tap(540, 770);
    ASSERT_TRUE(field.IsFocused());
    Shot on = Draw();  // real time 0: caret shown
    // Enough time for the caret to be in the hidden half of its blink.
    RunFor(*scene, 0.6f);
    Shot off = Draw();
    // Both shots have the focus rim, so the caret is what differs, and it has to stay within the
    // field.
    auto [in, out] = on.Changed(off, 140, 700, 800, 140);
    EXPECT_GT(in, 0);
    EXPECT_EQ(out, 0);
    // Against the unfocused shot, rim and caret both differ, so the count must be larger than for
    // the caret alone.
    EXPECT_GT(on.Changed(unfocused, 140, 700, 800, 140).first, in) << "the focus rim shows too";
}

TEST_F(UiRenderFixture, PopupOpenedByNameAppearsAndUnknownNameShowsNothing) {
    // The function builds the popup's content below the root it is given. The panel is centred:
    // 340 + 200 = 540 and 760 + 200 = 960.
    PopupRegistry::Register(
        "Card",
        Template{"", [](GameObject& root) {
                     auto& panel = CreateObject("Panel", &root);
                     panel.AddComponent<RectTransform>().Anchored({0, 0}, 400, 400, 340, 760);
                     panel.AddComponent<Image>().color = Color(30, 200, 90);
                 }});
    Shot before = Draw();

    EXPECT_EQ(PopupRegistry::Get("Missing"), nullptr);
    // Gives anything opened by mistake the time to appear before the screen is compared.
    RunFor(*scene, 0.5f);
    EXPECT_EQ(Draw().Changed(before, 0, 0, 1080, 1920), std::make_pair(0, 0));

    Popup* popup = PopupRegistry::Get("Card");
    ASSERT_NE(popup, nullptr);
    popup->Show();
    // Waits until the opening has finished, since the colour and the full area are checked next.
    RunFor(*scene, 0.5f);
    Shot shown = Draw();
    EXPECT_TRUE(Near(shown.At(540, 960), Color(30, 200, 90)));
    auto [in, out] = shown.Changed(before, 340, 760, 400, 400);
    // The panel covers 100 x 100 pixels; asking for 8100 leaves room for its edges.
    EXPECT_GT(in, 90 * 90);
    EXPECT_EQ(out, 0);

    popup->Close();
    RunFor(*scene, 0.5f);
    // After closing, the screen must match the first shot pixel for pixel, so no veil or remnant
    // may stay behind.
    EXPECT_EQ(Draw().Changed(before, 0, 0, 1080, 1920), std::make_pair(0, 0));
}

TEST_F(UiRenderFixture, InstallsItsFramesOnlyWhereThereIsARenderer) {
    Display none;
    Display::Options o;
    o.mode = Display::Mode::None;
    ASSERT_TRUE(none.Open(o));
    EXPECT_EQ(FrameRenderer::InstallOn(*scene, &none), nullptr);
    EXPECT_EQ(FrameRenderer::InstallOn(*scene, nullptr), nullptr);
    EXPECT_FALSE(scene->renderPhase);

    // Held weakly on purpose: the returned shared pointer is gone after this statement, so only
    // the scene's hook can keep the renderer alive.
    std::weak_ptr<FrameRenderer> installed = FrameRenderer::InstallOn(*scene, &display);
    ASSERT_FALSE(installed.expired()) << "the scene's hook keeps the renderer";
    scene->Tick(1.0f / 60);
    EXPECT_EQ(installed.lock()->FramesDrawn(), 1);
    // Dropping the hook releases the last owner, which the expired pointer confirms.
    scene->renderPhase = nullptr;
    EXPECT_TRUE(installed.expired());
}

TEST_F(UiRenderFixture, FigureViewDrawsTheDollNarrowingAsItTurnsAndItsBackMirroredFromBehind) {
    // An 8 x 8 picture, the left half `left` and the right half `right` (bytes R G B A).
    auto halves = [](const char* name, std::uint32_t left, std::uint32_t right) {
        Sprite s{name, 8, 8, std::vector<std::uint32_t>(64, right)};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x) s.pixels[static_cast<std::size_t>(y * 8 + x)] = left;
        return s;
    };
    static const Sprite front = halves("front", 0xFF0000FFu, 0xFF00FF00u);  // red, green
    static const Sprite back = halves("back", 0xFFFF0000u, 0xFF00FFFFu);    // blue, yellow
    GameObject& doll = scene->CreateObject("doll");
    Figure& figure = doll.AddComponent<Figure>();
    figure.inWorld = false;
    figure.width = 1;
    figure.height = 2;
    FigureLayer& layer = doll.AddComponent<FigureLayer>();
    layer.sprite = &front;
    layer.backSprite = &back;
    // Standing 400 x 800 in the view.
    GameObject& holder = Node(*canvas, 200, 400, 600, 800);
    FigureView& view = holder.AddComponent<FigureView>();
    view.figure = &figure;
    const Color red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), yellow(255, 255, 0);
    const float cx = 500, cy = 800;  // the view's centre column, the doll's middle

    // The half width of a doll seen face on is 200; turned, it narrows with the cosine of
    // its turn from the front, but to no less than 0.4 of it (80) side on. From behind the
    // back picture shows mirrored: its left half on the viewer's right.
    const struct {
        float turn;  // degrees about y; 180 faces the viewer
        float halfWidth;
        Color left, right;
    } cases[] = {
        {180, 200, red, green},     {120, 100, red, green},   {95, 80, red, green},
        {85, 80, yellow, blue},     {0, 200, yellow, blue},   {300, 100, yellow, blue},
        {270.5f, 80, yellow, blue}, {269.5f, 80, red, green},
    };
    for (const auto& c : cases) {
        doll.transform.SetEulerAngles({0, c.turn, 0});
        Shot shot = Draw();
        EXPECT_TRUE(Near(shot.At(cx - c.halfWidth + 8, cy), c.left)) << c.turn;
        EXPECT_TRUE(Near(shot.At(cx + c.halfWidth - 8, cy), c.right)) << c.turn;
        EXPECT_FALSE(Near(shot.At(cx - c.halfWidth - 8, cy), c.left)) << c.turn;
        EXPECT_FALSE(Near(shot.At(cx + c.halfWidth + 8, cy), c.right)) << c.turn;
    }

    // Seen from an object behind it, a doll facing the screen shows its back; from one
    // beside it, its side.
    doll.transform.SetEulerAngles({0, 180, 0});
    GameObject& eye = scene->CreateObject("eye");
    view.viewer = &eye;
    eye.transform.localPosition = {0, 2, 8};
    Shot behind = Draw();
    EXPECT_TRUE(Near(behind.At(cx - 192, cy), yellow) && Near(behind.At(cx + 192, cy), blue));
    eye.transform.localPosition = {8, 0, -0.5f};
    Shot beside = Draw();
    EXPECT_TRUE(Near(beside.At(cx - 72, cy), red) && Near(beside.At(cx + 72, cy), green));
    EXPECT_FALSE(Near(beside.At(cx - 88, cy), red));

    // A layer seen only from the front (a face) is gone from behind.
    view.viewer.Reset();
    layer.frontOnly = true;
    doll.transform.SetEulerAngles({0, 0, 0});
    Shot faceAway = Draw();
    for (float x : {cx - 150, cx + 150})
        for (const Color& c : {red, green, blue, yellow}) EXPECT_FALSE(Near(faceAway.At(x, cy), c));
}

TEST_F(UiRenderFixture, ParticlesOnTheCanvasDrawAtTheirEmitterAndFadeOut) {
    Shot before = Draw();
    GameObject& emitter = Node(*canvas, 400, 800, 100, 100);
    auto& ps = emitter.AddComponent<ParticleSystem>();
    // Without speed or gravity the particles stay where they are born, so the place to look at is
    // known.
    ps.speed = 0;
    ps.gravityScale = 0;
    ps.burst = 10;
    ps.lifetime = 1;
    ps.size = 30;
    ps.color = Color(230, 30, 40);
    ps.Play();
    emitter.AddComponent<UiParticles>().system = &ps;
    Shot lit = Draw();
    EXPECT_TRUE(Near(lit.At(450, 850), ps.color, 12)) << "a star on the emitter's centre";
    // A box of 80 units around the emitter's centre (450, 850), larger than the particle size of
    // 30.
    auto [in, out] = lit.Changed(before, 410, 810, 80, 80);
    EXPECT_GT(in, 20);
    EXPECT_EQ(out, 0) << "nothing of it lands elsewhere on the screen";

    // A little longer than the lifetime of 1, so even particles born on the first frame have run
    // out.
    RunFor(*scene, 1.1f);
    auto [left, elsewhere] = Draw().Changed(before, 0, 0, 1080, 1920);
    EXPECT_EQ(left + elsewhere, 0) << "every particle has faded and gone";
}

// The keys' focus ring goes round the focused button only, just outside it, a bright
// band between two dark ones; nothing is drawn while it is hidden, and it follows the
// focus to the next button.
TEST_F(UiRenderFixture, TheFocusRingRingsTheFocusedButtonOnlyWhileShown) {
    Panel(*canvas, 0, 0, 1080, 1920, Color(255, 248, 252));  // a light screen
    Image& first = Panel(*canvas, 200, 600, 400, 160, Color::Hex(0xF2468F));
    first.cornerRadius = 40;
    first.gameObject().AddComponent<Button>();
    Image& second = Panel(*canvas, 200, 1200, 400, 160, Color::Hex(0x8A4FFF));
    second.gameObject().AddComponent<Button>();
    const Shot plain = Draw();

    InputEvent tab{};
    tab.type = InputEvent::Type::KeyDown;
    tab.key = SDLK_TAB;
    root->HandleEvent(tab);  // shows the ring on the first
    const Shot ringed = Draw();
    const auto b = ringed.ChangedBounds(plain);
    // Just outside the button, by the ring's width (30 units), on every side.
    EXPECT_NEAR(b[0], 200 - 30, 8);
    EXPECT_NEAR(b[1], 600 - 30, 8);
    EXPECT_NEAR(b[2], 600 + 30, 8);
    EXPECT_NEAR(b[3], 760 + 30, 8);
    // Across the top edge at the middle, going up: the dark inner band, the bright one,
    // the dark outer one.
    EXPECT_TRUE(Near(ringed.At(400, 600 - 9), UiRenderer::kFocusDark, 40));
    EXPECT_TRUE(Near(ringed.At(400, 600 - 18), UiRenderer::kFocusBright, 40));
    EXPECT_TRUE(Near(ringed.At(400, 600 - 27), UiRenderer::kFocusDark, 40));
    // The button itself is drawn as before.
    EXPECT_EQ(ringed.At(400, 700), plain.At(400, 700));

    root->HandleEvent(tab);
    const Shot moved = Draw();
    const auto m = moved.ChangedBounds(plain);
    EXPECT_NEAR(m[1], 1200 - 30, 8);
    EXPECT_NEAR(m[3], 1360 + 30, 8);

    InputEvent mouse{};
    mouse.type = InputEvent::Type::PointerMove;
    root->HandleEvent(mouse);
    const Shot hidden = Draw();
    EXPECT_EQ(hidden.Changed(plain, 0, 0, 1080, 1920), std::make_pair(0, 0));
}
