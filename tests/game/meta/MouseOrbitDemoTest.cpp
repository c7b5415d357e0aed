#include "game/meta/MouseOrbitDemo.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "support/Frames.hpp"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kDeg = 3.14159265f / 180;

// A target at (1, 2, 3) and an orbit view round it, authored with `angles`.
struct OrbitScene {
    engine::Scene scene;
    GameObject* target = nullptr;
    GameObject* eye = nullptr;
    MouseOrbitDemo* orbit = nullptr;

    explicit OrbitScene(Vec3 angles = {0, 0, 0}, bool withTarget = true) {
        scene.MakeCurrent();
        engine::Scene::BuildScope build(scene);
        target = &scene.CreateObject("target");
        target->transform.localPosition = {1, 2, 3};
        eye = &scene.CreateObject("eye");
        eye->transform.SetEulerAngles(angles);
        orbit = &eye->AddComponent<MouseOrbitDemo>();
        if (withTarget) orbit->target = &target->transform;
    }
    void Frame() { scene.Tick(testing_support::kStep); }
};

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST(MouseOrbitDemo, StartsAsAuthoredEightUnitsBeforeItsTarget) {
    OrbitScene s;
    EXPECT_EQ(s.orbit->distance, 8);
    EXPECT_EQ(s.orbit->xSpeed, 250);
    EXPECT_EQ(s.orbit->ySpeed, 120);
    EXPECT_EQ(s.orbit->yMinLimit, -90);
    EXPECT_EQ(s.orbit->yMaxLimit, 90);
    s.Frame();
    ExpectNear(s.eye->transform.Position(), {1, 2, -5}, "straight before the target");
    ExpectNear(s.eye->transform.Forward(), {0, 0, 1}, "looking at it");
}

// Each unit of "Mouse X" turns it 250 x 0.02 = 5 degrees about the vertical; each unit of
// "Mouse Y" tilts it 120 x 0.02 = 2.4 degrees the other way; it stays `distance` from
// the target, looking at it.
TEST(MouseOrbitDemo, ThePointersAxesTurnItRoundTheTargetAtItsDistance) {
    OrbitScene s;
    s.Frame();
    s.orbit->AddPointerAxes(18, 0);  // 90 degrees round: to the target's left
    s.Frame();
    EXPECT_NEAR(s.orbit->X(), 90, 1e-3f);
    ExpectNear(s.eye->transform.Position(), {-7, 2, 3}, "a quarter round");
    ExpectNear(s.eye->transform.Forward(), {1, 0, 0}, "still looking at it");

    s.orbit->AddPointerAxes(0, -12.5f);  // y += 12.5 x 2.4 = 30: from above
    s.Frame();
    EXPECT_NEAR(s.orbit->Y(), 30, 1e-3f);
    ExpectNear(s.eye->transform.Position(),
               {1 - 8 * std::cos(30 * kDeg), 2 + 8 * std::sin(30 * kDeg), 3}, "above");

    s.Frame();  // axes are taken up once
    EXPECT_NEAR(s.orbit->X(), 90, 1e-3f);
    s.orbit->distance = 2;
    s.Frame();
    EXPECT_NEAR((s.eye->transform.Position() - Vec3{1, 2, 3}).Length(), 2, 1e-3f);
}

// y is wrapped once into -360 to 360, then held to the limits: 390 is taken for 30, and
// 750 for 390, which the limits hold at 90.
TEST(MouseOrbitDemo, TheTiltWrapsOnceAndStaysWithinItsLimits) {
    const struct {
        float tilt;  // y before the wrap
        float kept;
    } cases[] = {{45, 45}, {100, 90}, {-95, -90}, {390, 30}, {-370, -10}, {750, 90}, {-750, -90}};
    for (const auto& c : cases) {
        OrbitScene s;
        s.Frame();
        s.orbit->AddPointerAxes(0, -c.tilt / 2.4f);
        s.Frame();
        EXPECT_NEAR(s.orbit->Y(), c.kept, 1e-2f) << c.tilt;
    }
    OrbitScene narrow;
    narrow.orbit->yMinLimit = -20;
    narrow.orbit->yMaxLimit = 20;
    narrow.Frame();
    narrow.orbit->AddPointerAxes(0, -10);
    narrow.Frame();
    EXPECT_NEAR(narrow.orbit->Y(), 20, 1e-3f);
}

// Its angles start from its object's rotation: turn from the y angle, tilt from the x
// angle (a tilt upwards too, which the rotation reads back as 330).
TEST(MouseOrbitDemo, TakesItsAnglesFromItsRotationAndGoesBackToThem) {
    OrbitScene s({20, 45, 0});
    s.Frame();
    EXPECT_NEAR(s.orbit->X(), 45, 1e-3f);
    EXPECT_NEAR(s.orbit->Y(), 20, 1e-3f);
    const float r = 8 * std::cos(20 * kDeg);
    ExpectNear(
        s.eye->transform.Position(),
        {1 - r * std::sin(45 * kDeg), 2 + 8 * std::sin(20 * kDeg), 3 - r * std::cos(45 * kDeg)},
        "as authored");
    s.orbit->AddPointerAxes(10, 3);
    s.Frame();
    s.orbit->ResetAngles();
    s.Frame();
    EXPECT_NEAR(s.orbit->X(), 45, 1e-3f);
    EXPECT_NEAR(s.orbit->Y(), 20, 1e-3f);

    OrbitScene up({-30, 0, 0});
    up.Frame();
    EXPECT_NEAR(up.orbit->Y(), -30, 1e-3f);
}

TEST(MouseOrbitDemo, WithoutATargetItStaysPutAndItFreezesItsBodysTurning) {
    OrbitScene s({0, 0, 0}, false);
    s.eye->transform.localPosition = {4, 5, 6};
    auto& body = s.eye->AddComponent<engine::Rigidbody>();
    body.useGravity = false;
    s.Frame();
    s.orbit->AddPointerAxes(5, 5);
    s.Frame();
    ExpectNear(s.eye->transform.Position(), {4, 5, 6}, "no target");
    EXPECT_TRUE(body.freezeRotation);
}

}  // namespace
