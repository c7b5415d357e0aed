#include "engine/world/WorldRenderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Display.hpp"
#include "engine/world/Camera.hpp"
#include "engine/world/Figure.hpp"
#include "engine/world/MeshRenderer.hpp"
#include "engine/world/RenderSettings.hpp"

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

// A striking figure: one picture of a white stick doll in the doll's proportions (head,
// body, arms hanging from the shoulders beside it, legs from the hips), before a level
// camera, turned toward a target on its left or its right and so seen nearly side on.
// Rows and reaches are measured on the picture, so they hold whatever the projection.
struct StrikeFixture : testing::Test {
    static constexpr int kW = 270, kH = 480;

    Display display;
    Scene scene;
    Sprite doll;
    SDL_Texture* texture = nullptr;
    WorldRenderer world{[this](const Sprite* s) { return s == &doll ? texture : nullptr; }};
    GameObject* body = nullptr;
    Figure* figure = nullptr;
    std::vector<std::uint8_t> px;

    void SetUp() override {
        Display::Options o;
        o.mode = Display::Mode::Offscreen;
        o.width = kW;
        o.height = kH;
        ASSERT_TRUE(display.Open(o));
        scene.MakeCurrent();
        GameObject& cam = scene.CreateObject("Camera");
        cam.transform.localPosition = {0, 1.0f, -6};
        cam.AddComponent<Camera>().fieldOfView = 40.0f;
        cam.transform.LookAt({0, 1.0f, 0});
        body = &scene.CreateObject("Figure");
        figure = &body->AddComponent<Figure>();
        body->AddComponent<FigureLayer>().sprite = &doll;
        PaintDoll();
    }
    void TearDown() override {
        if (texture) SDL_DestroyTexture(texture);
    }
    void PaintDoll() {
        constexpr int w = 64, h = 128;
        struct Box {
            float x0, y0, x1, y1;  // of the picture
        };
        const Box parts[] = {
            {0.40f, 0.05f, 0.60f, 0.25f},                                // head
            {0.35f, 0.27f, 0.65f, 0.60f},                                // body
            {0.20f, 0.29f, 0.30f, 0.62f},                                // arms
            {0.70f, 0.29f, 0.80f, 0.62f}, {0.36f, 0.57f, 0.46f, 0.99f},  // legs
            {0.54f, 0.57f, 0.64f, 0.99f},
        };
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (const Box& b : parts) {
                    const float fx = (x + 0.5f) / w, fy = (y + 0.5f) / h;
                    if (fx >= b.x0 && fx <= b.x1 && fy >= b.y0 && fy <= b.y1)
                        std::fill_n(&rgba[(static_cast<std::size_t>(y) * w + x) * 4], 4, 255);
                }
        texture = SDL_CreateTexture(display.Renderer(), SDL_PIXELFORMAT_RGBA32,
                                    SDL_TEXTUREACCESS_STATIC, w, h);
        ASSERT_NE(texture, nullptr);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(texture, nullptr, rgba.data(), w * 4);
    }
    // The camera looks along +z with +x on its right; a doll turned a little toward it
    // shows its front, turned a little away its back.
    void FaceToward(float side, bool behind) {
        body->transform.LookAt({side * 5.0f, 0, behind ? 1.0f : -1.0f});
    }
    void Draw() {
        SDL_Renderer* r = display.Renderer();
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        world.Draw(r, scene, display.Fit(), 0.0);
        px.assign(static_cast<std::size_t>(kW) * kH * 4, 0);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kW * 4);
    }
    bool Lit(int x, int y) const {
        if (x < 0 || y < 0 || x >= kW || y >= kH) return false;
        // The doll is white; the sky behind it is pink to violet.
        const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kW + x) * 4];
        return p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
    // The first and last lit rows and columns of the picture.
    struct Extent {
        int top = kH, bottom = -1, left = kW, right = -1;
    };
    Extent Lit() const {
        Extent e;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (Lit(x, y)) {
                    e.top = std::min(e.top, y);
                    e.bottom = std::max(e.bottom, y);
                    e.left = std::min(e.left, x);
                    e.right = std::max(e.right, x);
                }
        return e;
    }
    // How far lit pixels of rows `y0` to `y1` reach from column `centre` toward `side`.
    int Reach(int y0, int y1, int centre, float side) const {
        int reach = -1;
        for (int y = y0; y <= y1; ++y)
            for (int d = 0; d < kW; ++d)
                if (Lit(centre + static_cast<int>(side) * d, y)) reach = std::max(reach, d);
        return reach;
    }
    // The lowest lit row between columns `x0` and `x1`, no lower than `yMax`, or -1.
    int LowestLit(int x0, int x1, int yMax) const {
        for (int y = yMax; y >= 0; --y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
                if (Lit(x, y)) return y;
        return -1;
    }
    bool AnyLit(int x0, int x1, int y0, int y1) const {
        for (int y = y0; y <= y1; ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
                if (Lit(x, y)) return true;
        return false;
    }
    void Pose(Figure::Action action, bool landed, float seconds) {
        figure->action = action;
        figure->landed = landed;
        figure->actionTime = seconds;
    }
};

// Before the blow the punching arm is drawn up above the shoulder and the kicking leg
// lifts its foot well off the ground; at the blow the arm (at the shoulder) or the leg (at the
// hip) reaches far out toward the target, and nothing reaches the other way.
TEST_F(StrikeFixture, TheStrikingLimbIsDrawnBackThenReachesOutTowardTheTarget) {
    struct Case {
        const char* name;
        Figure::Action action;
        float jointRow;  // of the doll's height from the top of its head
    } cases[] = {{"punch", Figure::Action::Punch, 0.31f}, {"kick", Figure::Action::Kick, 0.59f}};
    for (const Case& c : cases)
        for (float side : {-1.0f, 1.0f})
            for (bool behind : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << c.name << (side < 0 ? " to the left" : " to the right")
                             << (behind ? ", seen from behind" : ""));
                FaceToward(side, behind);
                Pose(Figure::Action::None, false, 0);
                Draw();
                const Extent rest = Lit();
                ASSERT_LT(rest.top, rest.bottom) << "the doll is in the picture";
                const int centre = (rest.left + rest.right) / 2, width = rest.right - rest.left;
                const int height = rest.bottom - rest.top;
                // The doll's full width, face on (its picture is lit over 94% of its height).
                const float full = height * figure->width / (0.94f * figure->height);
                const int joint = rest.top + static_cast<int>(c.jointRow * height);
                // From well above the joint (a kick leans back, so its foot rides high)
                // to a little below it.
                const int band0 = joint - height / 6, band1 = joint + height / 12;
                const int restReach = Reach(band0, band1, centre, side);
                // Where the striking hand hangs beside the body, or the foot stands.
                const bool punch = c.action == Figure::Action::Punch;
                const int limbX =
                    centre + static_cast<int>(side * (punch ? 0.375f : 0.135f) * width);
                const int limbY = rest.top + static_cast<int>((punch ? 0.58f : 0.94f) * height);
                const auto limbThere = [&] {
                    return AnyLit(limbX - 1, limbX + 1, limbY - 2, limbY + 2);
                };
                ASSERT_TRUE(limbThere()) << "the hand hangs, the foot stands";
                const auto column = [&](float share) {
                    return centre + static_cast<int>(side * share * full);
                };

                Pose(c.action, false, 0.6f);  // wound up
                Draw();
                EXPECT_LT(Reach(band0, band1, centre, side), restReach + full / 2)
                    << "not yet struck";
                EXPECT_FALSE(limbThere()) << (punch ? "the arm is drawn up" : "the foot is raised");
                // Beside the body nothing hangs below the shoulder (down to the hip);
                // under the hip on the target's side the foot is well off the ground.
                if (punch)
                    EXPECT_LT(LowestLit(column(0.16f), column(1.0f), rest.top + height * 56 / 100),
                              joint + height / 10);
                else
                    EXPECT_LT(LowestLit(column(0.03f), column(1.0f), kH - 1),
                              rest.bottom - height / 10);

                Pose(c.action, true, 0.0f);  // the blow
                Draw();
                EXPECT_GT(Reach(band0, band1, centre, side), restReach + full * 0.6f)
                    << "the limb reaches out toward the target";
                EXPECT_LT(Reach(band0, band1, centre, -side), restReach + full / 5)
                    << "nothing reaches the other way";
            }
}

}  // namespace

namespace {

// The sky alone (a camera looking straight ahead, nothing else in the world) on outputs
// with and without letterbox bars, over a target first painted a colour no sky has.
struct SkyCase {
    int w, h;
};

TEST(WorldSky, CoversEveryCanvasPixelOpaquelyTopColourDownToTheHorizonInSmallSteps) {
    constexpr Color kTop = Color(250, 100, 20), kHorizon = Color(130, 220, 200);
    constexpr Color kUnpainted = Color(255, 0, 255);
    Material sky;
    sky.pattern = Material::Pattern::Gradient;
    sky.primary = kTop;
    sky.secondary = kHorizon;
    RenderSettings::skybox = &sky;
    for (const SkyCase c : {SkyCase{270, 480}, SkyCase{360, 500}, SkyCase{300, 700}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        Display display;
        ASSERT_TRUE(display.OpenOffscreen(c.w, c.h));
        Scene scene;
        scene.MakeCurrent();
        GameObject& cam = scene.CreateObject("Camera");
        cam.transform.localPosition = {0, 2, 0};
        cam.AddComponent<Camera>();
        cam.transform.LookAt({0, 2, 10});
        WorldRenderer world{[](const Sprite*) -> SDL_Texture* { return nullptr; }};
        SDL_Renderer* r = display.Renderer();
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, kUnpainted.r, kUnpainted.g, kUnpainted.b, 255);
        SDL_RenderClear(r);
        world.Draw(r, scene, display.Fit(), 0.0);
        std::vector<std::uint8_t> px(static_cast<std::size_t>(c.w) * c.h * 4);
        ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), c.w * 4), 0);
        auto at = [&](int x, int y) {
            const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * c.w + x) * 4];
            return Color(p[0], p[1], p[2], p[3]);
        };
        const CanvasFit::PixelRect canvas = display.Fit().CanvasPixels();
        int unpainted = 0, outside = 0, uneven = 0, jumps = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const bool in = x >= canvas.x && x < canvas.x + canvas.w && y >= canvas.y &&
                                y < canvas.y + canvas.h;
                const Color p = at(x, y);
                const bool painted = !(p == kUnpainted);
                if (in && !painted) ++unpainted;
                if (!in && painted) ++outside;
                if (!in) continue;
                // Rows of one colour, each at most a couple of steps from the one above.
                if (!(p == at(canvas.x, y))) ++uneven;
                if (y > canvas.y) {
                    const Color q = at(x, y - 1);
                    if (std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2)
                        ++jumps;
                }
            }
        EXPECT_EQ(unpainted, 0) << "canvas pixels the sky left as they were";
        EXPECT_EQ(outside, 0) << "pixels painted outside the canvas";
        EXPECT_EQ(uneven, 0) << "canvas pixels unlike the rest of their row";
        EXPECT_EQ(jumps, 0) << "steps of more than two between rows";
        const Color top = at(canvas.x, canvas.y);
        EXPECT_NEAR(top.r, kTop.r, 2);
        EXPECT_NEAR(top.g, kTop.g, 2);
        EXPECT_NEAR(top.b, kTop.b, 2);
        // The horizon is at the canvas's middle; below it the horizon colour exactly.
        for (int y : {canvas.y + canvas.h / 2 + 1, canvas.y + canvas.h - 1})
            EXPECT_TRUE(at(canvas.x + canvas.w / 2, y) == kHorizon.WithAlpha(255)) << "row " << y;
        const Color above = at(canvas.x, canvas.y + canvas.h / 2 - 3);
        EXPECT_NEAR(above.g, kHorizon.g, 6) << "just above the horizon, nearly its colour";
    }
    RenderSettings::skybox = nullptr;
}

}  // namespace
