#include "engine/world/WorldRenderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/render/Display.hpp"
#include "engine/world/Camera.hpp"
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
        Display::Options o;
        o.mode = Display::Mode::Offscreen;
        o.width = kW;
        o.height = kH;
        ASSERT_TRUE(display.Open(o));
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

}  // namespace
