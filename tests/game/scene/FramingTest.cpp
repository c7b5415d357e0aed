#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "devtools/AutoplayBot.hpp"
#include "engine/world/Camera.hpp"
#include "engine/world/MeshRenderer.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "support/Frames.hpp"

using namespace engine;

namespace {

// A seeded match played by the bot, looked at frame by frame through the game camera.
class Framing : public GameSceneEnvironment {
  protected:
    void SetUp() override {
        GameSceneEnvironment::SetUp();
        platform::Options o;
        o.autoplay = 1;
        o.bot = platform::Options::Bot::Theme;
        ASSERT_TRUE(Build(o, 7));
    }
    // Whether the segment a-b passes through the box of `mesh` (its world-aligned bounds).
    static bool Crosses(Vec3 a, Vec3 b, const MeshRenderer& mesh) {
        const Vec3 c = mesh.transform().Position();
        const Vec3 h = mesh.size * 0.5f;
        float t0 = 0, t1 = 1;
        const float from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z}, mid[3] = {c.x, c.y, c.z},
                    half[3] = {h.x, h.y, h.z};
        for (int i = 0; i < 3; ++i) {
            const float d = to[i] - from[i];
            const float lo = mid[i] - half[i], hi = mid[i] + half[i];
            if (d == 0) {
                if (from[i] < lo || from[i] > hi) return false;
                continue;
            }
            float u = (lo - from[i]) / d, v = (hi - from[i]) / d;
            if (u > v) std::swap(u, v);
            t0 = std::max(t0, u);
            t1 = std::min(t1, v);
            if (t0 > t1) return false;
        }
        return true;
    }
};

}  // namespace

// No crossbar ever comes between the camera and either model, from the first step to
// the end of the match.
TEST_F(Framing, NoCrossbarEverComesBetweenTheCameraAndTheModels) {
    int crossings = 0, frames = 0;
    const AutoplayBot* bot = AutoplayBot::Active();
    ASSERT_NE(bot, nullptr);
    for (; frames < 60 * 120 && !bot->Done(); ++frames) {
        scene->Tick(testing_support::kStep);
        Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        const Vec3 eye = camera->transform().Position();
        for (MeshRenderer* mesh : scene->FindObjectsOfType<MeshRenderer>()) {
            const std::string& name = mesh->gameObject().name;
            if (name == "banner") {
                for (const char* model : {"Model1P", "Model2P"}) {
                    const Vec3 feet = scene->Find(model)->transform.Position();
                    for (float y : {0.3f, 1.0f, 1.7f})
                        if (Crosses(eye, feet + Vec3{0, y, 0}, *mesh)) ++crossings;
                }
            }
        }
    }
    EXPECT_TRUE(bot->Done()) << "the match did not end";
    EXPECT_EQ(crossings, 0) << "frames with a crossbar across a model, of " << frames;
}
