/*
 * Checks rotation order, conversion between local and world space through parent chains, and
 * tweens that drive transforms over time. The transform tests read results straight after a
 * change, with no tick, while tweens advance only as frames run. Tween tests run slightly past the
 * duration before checking the end state, so that frame rounding cannot leave the last step
 * undone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.hpp"

#include "support/Frames.hpp"

using namespace engine;
using testing_support::kStep;
using testing_support::RunFor;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerAppliesZThenXThenY) {
    // Yaw 90 turns forward to the right; pitch 90 turns forward down.
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), {0, -1, 0});
    // Roll happens first: with z=90 then y=90, the right axis ends up pointing up.
    ExpectNear(Quat::Euler(0, 90, 90) * Vec3::Right(), Vec3::Up());
    const Vec3 cases[] = {{10, 20, 30}, {0, 180, 0}, {350, 45, 5}, {30, 270, 120}};
    for (Vec3 e : cases) {
        Quat q = Quat::Euler(e);
        Quat back = Quat::Euler(q.EulerAngles());
        // Rotations are compared, not angles, because one rotation has several Euler forms: a
        // pitch of 350 may come back as -10.
        EXPECT_LT(Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Transform, WorldAndLocalThroughParents) {
    Scene scene;
    auto& parent = scene.CreateObject("p");
    parent.transform.localPosition = {10, 0, 0};
    parent.transform.SetEulerAngles({0, 90, 0});
    parent.transform.localScale = {2, 2, 2};
    auto& child = scene.CreateObject("c", &parent);
    child.transform.localPosition = {0, 0, 1};
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0), then
    // added to the parent's (10, 0, 0).
    ExpectNear(child.transform.Position(), {12, 0, 0});
    child.transform.SetPosition({10, 5, 0});
    // The same steps backwards: (10, 5, 0) less the parent's position is (0, 5, 0), the yaw leaves
    // it alone, and halving gives 2.5.
    ExpectNear(child.transform.localPosition, {0, 2.5f, 0});
    child.transform.Translate({0, 0, 1});  // along its own forward, which is world +x
    // Translate moves by world units: the parent's scale of 2 does not stretch the step, so x goes
    // from 10 to 11, not 12.
    ExpectNear(child.transform.Position(), {11, 5, 0});

    auto& looker = scene.CreateObject("l");
    looker.transform.LookAt({0, 0, -5});
    ExpectNear(looker.transform.Forward(), {0, 0, -1});
}

// World values are built from the root down, points from the leaf up; a chain deeper
// than the walk keeps room for must agree either way.
TEST(Transform, WorldValuesThroughADeepChain) {
    Scene scene;
    GameObject* leaf = nullptr;
    for (int i = 0; i < 40; ++i) {
        // Each link becomes the parent of the next; the first gets a null parent and so is the
        // root.
        leaf = &scene.CreateObject("link", leaf);
        leaf->transform.localPosition = {1, 0.1f * static_cast<float>(i % 5), 0};
        leaf->transform.localRotation = Quat::Euler(static_cast<float>(i % 7), 9, 0);
        // Scaling equally on all axes keeps the chain free of shear, so its rotation and scale can
        // be checked separately.
        leaf->transform.localScale = {1.01f, 1.01f, 1.01f};
    }
    Transform& t = leaf->transform;
    const Vec3 origin = t.TransformPoint({});
    // Subtracting the transformed origin removes the translation, and normalising removes the
    // built-up scale of 1.01^40, about 1.49, which leaves pure rotation.
    ExpectNear((t.TransformPoint(Vec3::Forward()) - origin).Normalized(),
               t.Rotation() * Vec3::Forward());
    EXPECT_NEAR(t.LossyScale().x, std::pow(1.01f, 40.0f), 1e-3f);
    const Vec3 p{0.5f, 2, -3};
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p);
    auto& probe = scene.CreateObject("probe", leaf);
    probe.transform.SetPosition({7, 8, 9});
    ExpectNear(probe.transform.Position(), {7, 8, 9});
}

TEST(Tween, ReachesExactEndStatesInGameTime) {
    Scene scene;
    auto& a = scene.CreateObject("a");
    auto& b = scene.CreateObject("b");
    bool done = false;
    tween::Move(a.transform, {1, 2, 3}, 0.5f)->SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });
    tween::MoveY(b.transform, -20, 0.5f);
    scene.timeScale = 0;
    RunFor(scene, 1.0f);
    ExpectNear(a.transform.Position(), {0, 0, 0});
    scene.timeScale = 1;
    RunFor(scene, 0.25f);
    // Half the duration with linear easing is half the way.
    ExpectNear(a.transform.Position(), {0.5f, 1, 1.5f}, 0.05f);
    RunFor(scene, 0.3f);
    EXPECT_TRUE(done);
    // Compared exactly: the last step must land on the target itself, not on a sum of small steps.
    EXPECT_EQ(a.transform.Position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(b.transform.Position(), (Vec3{0, -20, 0}));
    EXPECT_EQ(scene.Tweens().Count(), 0u);
}

TEST(Tween, RotatesTheShortestWay) {
    Scene scene;
    auto& a = scene.CreateObject("a");
    a.transform.SetEulerAngles({0, 350, 0});
    tween::Rotate(a.transform, {0, 10, 0}, 1.0f)->SetEase(Ease::Linear);
    RunFor(scene, 0.5f);
    // Halfway between 350 and 10 through 0, not through 180.
    EXPECT_LT(Angle(a.transform.Rotation(), Quat::Identity()), 0.5f);
    RunFor(scene, 0.6f);
    EXPECT_LT(Angle(a.transform.Rotation(), Quat::Euler(0, 10, 0)), 0.01f);

    auto& b = scene.CreateObject("b");
    tween::LookAt(b.transform, {-5, 0, 0}, 0.5f);
    RunFor(scene, 0.6f);
    ExpectNear(b.transform.Forward(), {-1, 0, 0});
}

TEST(Tween, DiesWithItsTarget) {
    Scene scene;
    auto& a = scene.CreateObject("a");
    auto handle = tween::MoveX(a.transform, 5, 1.0f);
    scene.Destroy(&a);
    // Far short of the one-second duration, so only the loss of the target can have ended the
    // tween. The handle stays usable afterwards.
    RunFor(scene, 0.1f);
    EXPECT_FALSE(handle->IsActive());
    EXPECT_EQ(scene.Tweens().Count(), 0u);
}
