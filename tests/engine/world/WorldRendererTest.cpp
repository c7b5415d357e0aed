#include "engine/world/WorldRenderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Display.hpp"
#include "engine/world/Camera.hpp"
#include "engine/world/Figure.hpp"
#include "engine/world/MeshRenderer.hpp"

using namespace engine;

namespace {

// A camera above a plain ground slab, drawn off screen with the software renderer.
struct WorldFixture : testing::Test {
    static constexpr int kW = 270, kH = 480;
    static constexpr Color kGround = Color(230, 225, 240);  // a slab without material

    Display display;
    Scene scene;
    WorldRenderer world{[](const Sprite*) -> SDL_Texture* { return nullptr; }};

    void SetUp() override {
        ASSERT_TRUE(display.OpenOffscreen(kW, kH));
        scene.MakeCurrent();
        GameObject& cam = scene.CreateObject("Camera");
        cam.transform.localPosition = {0, 6, -6};
        cam.AddComponent<Camera>();
        cam.transform.LookAt({0, 0, 0});
        Slab("Ground", {0, 0, 0}, {20, 0.2f, 20}, Color(255, 255, 255));
    }
    MeshRenderer& Slab(const char* name, Vec3 at, Vec3 size, Color tint) {
        GameObject& obj = scene.CreateObject(name);
        obj.transform.localPosition = at;
        auto& mesh = obj.AddComponent<MeshRenderer>();
        mesh.size = size;
        mesh.tint = tint;
        return mesh;
    }
    Color Centre() {
        SDL_Renderer* r = display.Renderer();
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        world.Draw(r, scene, display.Fit(), 0.0);
        std::vector<std::uint8_t> px(static_cast<std::size_t>(kW) * kH * 4);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kW * 4);
        const std::uint8_t* p = &px[(static_cast<std::size_t>(kH / 2) * kW + kW / 2) * 4];
        return Color(p[0], p[1], p[2], p[3]);
    }
};

// Flat opaque runs are drawn without blending, see-through ones with it; whichever came
// before, each shows its own way over the ground.
TEST_F(WorldFixture, SeeThroughSlabsBlendOverTheGroundAndOpaqueOnesCoverIt) {
    ASSERT_EQ(Centre(), kGround);
    struct Case {
        std::uint8_t alpha;
        Color expected;
    } cases[] = {
        {255, Color(0, 0, 240)},
        {128, Color(115, 112, 240)},
        {0, kGround},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alpha));
        MeshRenderer& top = Slab("Top", {0, 0.5f, 0}, {3, 0.2f, 3}, Color(0, 0, 255, c.alpha));
        Color got = Centre();
        EXPECT_NEAR(got.r, c.expected.r, 2);
        EXPECT_NEAR(got.g, c.expected.g, 2);
        EXPECT_NEAR(got.b, c.expected.b, 2);
        scene.Destroy(&top.gameObject());
        scene.Tick(1.0f / 60);
    }
}

// A board's picture reads left to right from the side the camera is on, wherever the
// board stands and however the camera looks down on it: a number on a jersey never
// reads backwards, not even from behind. The picture is red on its left half and blue on its right.
struct BoardFixture : testing::Test {
    static constexpr int kW = 270, kH = 480;

    Display display;
    Scene scene;
    Sprite picture;
    SDL_Texture* texture = nullptr;
    WorldRenderer world{[this](const Sprite* s) { return s == &picture ? texture : nullptr; }};

    void SetUp() override {
        ASSERT_TRUE(display.OpenOffscreen(kW, kH));
        scene.MakeCurrent();
        // Wide enough that smooth scaling blends only a seam between the halves.
        constexpr int kSide = 32;
        texture = SDL_CreateTexture(display.Renderer(), SDL_PIXELFORMAT_RGBA32,
                                    SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        ASSERT_NE(texture, nullptr);
        std::vector<std::uint8_t> px(kSide * kSide * 4, 255);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                std::uint8_t* p = &px[static_cast<std::size_t>(y * kSide + x) * 4];
                bool left = x < kSide / 2;
                p[0] = left ? 255 : 0;
                p[1] = 0;
                p[2] = left ? 0 : 255;
            }
        SDL_UpdateTexture(texture, nullptr, px.data(), kSide * 4);
    }
    void TearDown() override {
        if (texture) SDL_DestroyTexture(texture);
    }
    // Mean screen x of the red and of the blue pixels.
    std::pair<double, double> RedAndBlueX() {
        SDL_Renderer* r = display.Renderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        world.Draw(r, scene, display.Fit(), 0.0);
        std::vector<std::uint8_t> px(static_cast<std::size_t>(kW) * kH * 4);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kW * 4);
        double red = 0, blue = 0;
        long reds = 0, blues = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kW + x) * 4];
                if (p[0] > 200 && p[1] < 60 && p[2] < 60) red += x, ++reds;
                if (p[2] > 200 && p[0] < 60 && p[1] < 60) blue += x, ++blues;
            }
        if (reds == 0 || blues == 0) return {-1, -1};
        return {red / static_cast<double>(reds), blue / static_cast<double>(blues)};
    }
};

TEST_F(BoardFixture, PictureReadsLeftToRightOnEveryBoardPositionAndView) {
    GameObject& board = scene.CreateObject("Board");
    auto& mesh = board.AddComponent<MeshRenderer>();
    mesh.shape = MeshRenderer::Shape::Board;
    mesh.size = {1.6f, 1.6f, 0.1f};
    mesh.sprite = &picture;
    GameObject& cam = scene.CreateObject("Camera");
    cam.AddComponent<Camera>().fieldOfView = 55.0f;
    struct View {
        const char* name;
        Vec3 eye, target;
        float follow;  // how far the camera stands along with the board's x
    } views[] = {
        {"far, level", {0, 1.5f, 12}, {0, 1.5f, 0}, 0.3f},
        {"run view, high and looking down", {0, 4.4f, 9}, {0, 0.2f, -4.5f}, 0.0f},
        {"close above, steep", {0, 5.0f, 0.6f}, {0, -2.0f, -3.0f}, 1.0f},
        {"close below, looking up", {0, 0.3f, 0.5f}, {0, 4.0f, -1.5f}, 1.0f},
        {"close-up height, just in front", {0, 1.0f, 1.0f}, {0, 2.2f, -2.0f}, 1.0f},
        // One end beside the camera, behind its view plane: a glide turning past a board.
        {"close, turned aside to the left", {0.6f, 2.5f, 0.12f}, {-0.2f, 2.5f, 0}, 1.0f},
        {"close, turned aside to the right", {-0.6f, 2.5f, 0.12f}, {0.2f, 2.5f, 0}, 1.0f},
        {"from behind", {0, 1.5f, -10}, {0, 1.5f, 0}, 0.3f},
    };
    for (float x : {-2.3f, 0.0f, 2.3f})
        for (float y : {1.7f, 3.7f}) {
            board.transform.localPosition = {x, y, 0};
            for (const View& v : views) {
                SCOPED_TRACE(testing::Message() << v.name << " board at x " << x << " y " << y);
                // Aimed at the board's level so that it is in the picture.
                Vec3 target = v.target + Vec3{x, y - 1.7f, 0};
                cam.transform.localPosition = v.eye + Vec3{x * v.follow, y - 1.7f, 0};
                cam.transform.LookAt(target);
                auto [red, blue] = RedAndBlueX();
                ASSERT_GE(red, 0) << "board not in view";
                EXPECT_LT(red, blue);
            }
        }
}

// A paper doll in the world: its front picture red, its back picture blue on its left
// half and green on its right, standing at the origin facing -z (turned 180) in front of
// a camera that looks at it level.
struct FigureFixture : testing::Test {
    static constexpr int kW = 270, kH = 480;

    Display display;
    Scene scene;
    Sprite front{"front", 4, 4, {}}, back{"back", 4, 4, {}};
    SDL_Texture* red = nullptr;
    SDL_Texture* blue = nullptr;
    WorldRenderer world{[this](const Sprite* s) -> SDL_Texture* {
        return s == &front ? red : s == &back ? blue : nullptr;
    }};
    GameObject* doll = nullptr;
    GameObject* cam = nullptr;

    // A picture whose left half is `left` and right half `right`, each wide enough that
    // smooth scaling blends only the seam.
    SDL_Texture* Halves(Color left, Color right) {
        constexpr int kSide = 32;
        SDL_Texture* t = SDL_CreateTexture(display.Renderer(), SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        std::vector<std::uint8_t> px;
        for (int i = 0; i < kSide * kSide; ++i) {
            const Color& c = i % kSide < kSide / 2 ? left : right;
            px.insert(px.end(), {c.r, c.g, c.b, 255});
        }
        SDL_UpdateTexture(t, nullptr, px.data(), kSide * 4);
        return t;
    }
    void SetUp() override {
        Display::Options o;
        o.mode = Display::Mode::Offscreen;
        o.width = kW;
        o.height = kH;
        ASSERT_TRUE(display.Open(o));
        scene.MakeCurrent();
        red = Halves(Color(255, 0, 0), Color(255, 0, 0));
        blue = Halves(Color(0, 0, 255), Color(0, 255, 0));  // blue, then green
        doll = &scene.CreateObject("doll");
        doll->transform.SetEulerAngles({0, 180, 0});
        doll->AddComponent<Animator>();
        doll->AddComponent<Figure>();
        FigureLayer& layer = doll->AddComponent<FigureLayer>();
        layer.sprite = &front;
        layer.backSprite = &back;
        cam = &scene.CreateObject("Camera");
        cam->AddComponent<Camera>();
        View({0, 0.9f, -5});
    }
    void TearDown() override {
        for (SDL_Texture* t : {red, blue})
            if (t) SDL_DestroyTexture(t);
    }
    void View(Vec3 from) {
        cam->transform.localPosition = from;
        cam->transform.LookAt({0, 0.9f, 0});
    }
    // Which picture shows across the middle row, how many pixels wide, and where the
    // back's halves are (mean x).
    struct Seen {
        int red = 0, blue = 0;
        double blueX = 0, greenX = 0;
    };
    Seen Look() {
        SDL_Renderer* r = display.Renderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        world.Draw(r, scene, display.Fit(), 0.0);
        std::vector<std::uint8_t> px(static_cast<std::size_t>(kW) * kH * 4);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kW * 4);
        Seen seen;
        int greens = 0;
        for (int x = 0; x < kW; ++x) {
            const std::uint8_t* p = &px[(static_cast<std::size_t>(kH / 2) * kW + x) * 4];
            if (p[0] > 200 && p[2] < 60) ++seen.red;
            if (p[2] > 200 && p[0] < 60) ++seen.blue, seen.blueX += x;
            if (p[1] > 200 && p[0] < 60 && p[2] < 60) ++greens, seen.greenX += x;
        }
        if (seen.blue) seen.blueX /= seen.blue;
        if (greens) seen.greenX /= greens;
        seen.blue += greens;  // the back picture's width
        return seen;
    }
};

// The camera in front sees the front, behind it the back picture, beside it a narrowed
// figure that is still there.
TEST_F(FigureFixture, TheCameraSeesTheFrontTheBackOrANarrowSide) {
    const Seen ahead = Look();
    ASSERT_GT(ahead.red, 20);
    EXPECT_EQ(ahead.blue, 0);
    View({0, 0.9f, 5});
    const Seen behind = Look();
    EXPECT_EQ(behind.red, 0);
    EXPECT_NEAR(behind.blue, ahead.red, 2);
    // The back picture is painted in the front's frame: from behind, its left half is on
    // the viewer's right.
    EXPECT_GT(behind.blueX, behind.greenX);
    View({5, 0.9f, -0.3f});
    const Seen beside = Look();
    EXPECT_GT(beside.red, 0) << "just in front of the side";
    EXPECT_NEAR(beside.red, 0.4f * static_cast<float>(ahead.red), 2);
}

// The twirl ("Dance" 3) turns the doll round three radians a second of its animation: over
// a whole turn the camera in front sees the front, then the back, and between them never
// less than 0.4 of the doll's width.
TEST_F(FigureFixture, TheTwirlShowsTheBackMidTurnAndNeverAnEdge) {
    const int full = Look().red;
    ASSERT_GT(full, 20);
    doll->GetComponent<Animator>()->SetInteger("Dance", 3);
    int fronts = 0, backs = 0, narrowest = full;
    const float step = 1.0f / 60;
    for (float t = 0; t < 2.1f; t += step) {  // a turn is 2 pi / 3 s, about 2.09 s
        scene.Tick(step);
        const Seen seen = Look();
        EXPECT_TRUE(seen.red == 0 || seen.blue == 0) << "one side at a time";
        fronts += seen.red > 0;
        backs += seen.blue > 0;
        narrowest = std::min(narrowest, std::max(seen.red, seen.blue));
    }
    EXPECT_GT(fronts, 30);
    EXPECT_GT(backs, 30);
    EXPECT_GE(narrowest, static_cast<int>(0.4f * static_cast<float>(full)) - 2);
}

}  // namespace
