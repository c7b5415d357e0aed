#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/world/Figure.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/TestArt.hpp"
#include "game/match/YouyuAnimation.hpp"
#include "game/scene/DollGameSetPiece.hpp"
#include "support/Frames.hpp"

using engine::Quat;
using engine::Vec3;
using testing_support::kStep;

namespace {

// The set piece as the game authors it, alone in a scene, timed from its first frame.
class YouyuAnimationTest : public GameTestEnvironment {
  protected:
    void SetUp() override {
        GameTestEnvironment::SetUp();
        AddTestArt(art);
        scene.MakeCurrent();
    }

    YouyuAnimation& Spawn() {
        root = &scene.Instantiate(DollGameSetPiece(art));
        YouyuAnimation& a = *root->GetComponent<YouyuAnimation>();
        doll = &a.doll->transform;
        return a;
    }
    // The first frame, on which the sequence starts; time counts from here.
    void FirstFrame() {
        scene.Tick(kStep);
        start = scene.GameTime();
    }
    double Elapsed() const { return scene.GameTime() - start; }
    void StepUntil(double t) {
        while (Elapsed() < t - 1e-6) scene.Tick(kStep);
    }

    engine::AssetLibrary art;
    engine::Scene scene;
    engine::GameObject* root = nullptr;
    engine::Transform* doll = nullptr;
    double start = 0;
};

TEST_F(YouyuAnimationTest, StepsComeAtTheirTimes) {
    YouyuAnimation& a = Spawn();
    const engine::Figure& player = *a.p->GetComponent<engine::Figure>();
    const Quat facing = doll->localRotation;  // authored: watching the figures
    const Quat away = Quat::Euler({0, 0, 0}), round = Quat::Euler({0, -180, 0});

    // Each moment is what becomes visible first, in order; a moment is looked for only
    // once the one before it was seen, so "turns round" means after it looked away.
    struct Moment {
        const char* what;
        double at;
        std::function<bool()> seen;
    };
    bool lookedAway = false, lookedRound = false;
    std::vector<Moment> moments = {
        {"the doll starts turning away", 3.0,
         [&] { return engine::Angle(doll->localRotation, facing) > 1; }},
        {"both figures walk", 3.0,
         [&] { return a.panim->GetBool("Walk") && a.vanim->GetBool("Walk"); }},
        {"the rival's figure stops", 7.0, [&] { return !a.vanim->GetBool("Walk"); }},
        {"the doll turns round", 8.0,
         [&] {
             lookedAway = lookedAway || engine::Angle(doll->localRotation, away) < 0.01f;
             return lookedAway && engine::Angle(doll->localRotation, away) > 1;
         }},
        {"the player's figure stops and dies", 8.5,
         [&] { return !a.panim->GetBool("Walk") && player.action == engine::Figure::Action::Die; }},
        {"the doll turns back", 10.5,
         [&] {
             lookedRound = lookedRound || engine::Angle(doll->Rotation(), round) < 0.01f;
             return lookedRound && engine::Angle(doll->localRotation, away) < 179;
         }},
    };
    FirstFrame();
    std::size_t next = 0;
    std::vector<double> seenAt(moments.size(), -1);
    while (Elapsed() < 12.5) {
        while (next < moments.size() && moments[next].seen()) seenAt[next++] = Elapsed();
        scene.Tick(kStep);
    }
    for (std::size_t i = 0; i < moments.size(); ++i)
        EXPECT_NEAR(seenAt[i], moments[i].at, 2 * kStep) << moments[i].what;
    EXPECT_LT(engine::Angle(doll->localRotation, away), 0.01f) << "it ends looking away";
    EXPECT_FALSE(a.isNPCmove);
    EXPECT_FALSE(a.isPlayerMove);
}

// Each figure walks while it is driven, 4 s and 5.5 s at `speed`, then stops after a
// short slide; neither sinks, rises nor drifts sideways. At speed 0 they walk on the spot.
TEST_F(YouyuAnimationTest, FiguresWalkTheirSpansAndComeToRest) {
    for (float speed : {0.0f, 1.5f, 4.0f}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        YouyuAnimation& a = Spawn();
        a.speed = speed;
        const Vec3 p0 = a.p->transform.Position(), v0 = a.v->transform.Position();
        FirstFrame();
        StepUntil(5.0);
        EXPECT_TRUE(a.panim->GetBool("Walk") && a.vanim->GetBool("Walk"));
        StepUntil(7.0 + kStep);
        EXPECT_NEAR(v0.z - a.v->transform.Position().z, 4.0f * speed, speed * 2 * kStep + 1e-4f);
        StepUntil(8.5 + kStep);
        EXPECT_NEAR(p0.z - a.p->transform.Position().z, 5.5f * speed, speed * 2 * kStep + 1e-4f);
        StepUntil(12.0);
        for (auto [figure, from, span] : {std::tuple{a.v, v0, 4.0f}, std::tuple{a.p, p0, 5.5f}}) {
            const Vec3 at = figure->transform.Position();
            const float walked = from.z - at.z;
            EXPECT_GE(walked, span * speed - speed * 2 * kStep - 1e-4f) << figure->name;
            EXPECT_LE(walked, span * speed + 0.1f * speed) << figure->name << " slid on";
            EXPECT_LT(figure->GetComponent<engine::Rigidbody>()->velocity.Length(), 1e-3f)
                << figure->name << " is still moving";
            EXPECT_FLOAT_EQ(at.x, from.x) << figure->name;
            EXPECT_FLOAT_EQ(at.y, from.y) << figure->name << " fell or rose";
        }
        scene.Destroy(root);
        scene.Tick(kStep);
    }
}

// The drone follows the player's figure until it is let go, then keeps its place in the
// world while the figure slides to rest; it stays part of the set piece.
TEST_F(YouyuAnimationTest, CameraKeepsItsWorldPlaceWhenLetGo) {
    YouyuAnimation& a = Spawn();
    engine::Transform& cam = a.camera->transform;
    const Vec3 offset = cam.Position() - a.p->transform.Position();
    FirstFrame();
    Vec3 before = cam.Position();
    while (&cam.Parent()->gameObject() == a.p) {
        EXPECT_NEAR(Distance(cam.Position() - a.p->transform.Position(), offset), 0, 1e-4f);
        before = cam.Position();
        scene.Tick(kStep);
        ASSERT_LT(Elapsed(), 9.0) << "never let go";
    }
    EXPECT_NEAR(Elapsed(), 8.5, 2 * kStep);
    EXPECT_LT(Distance(cam.Position(), before), 1e-4f) << "the release moved it";
    EXPECT_EQ(cam.Parent(), &root->transform);
    const Vec3 released = cam.Position();
    const Vec3 figure = a.p->transform.Position();
    StepUntil(12.0);
    EXPECT_EQ(cam.Position(), released);
    EXPECT_LT(a.p->transform.Position().z, figure.z) << "the figure slid on alone";
}

// Once per copy: showing the played set piece again replays nothing; a new copy plays.
TEST_F(YouyuAnimationTest, PlaysOncePerCopy) {
    YouyuAnimation& first = Spawn();
    FirstFrame();
    StepUntil(12.0);
    const Vec3 where = first.p->transform.Position();
    root->SetActive(false);
    scene.Tick(kStep);
    root->SetActive(true);
    for (int i = 0; i < 12 * 60; ++i) {
        scene.Tick(kStep);
        ASSERT_FALSE(first.panim->GetBool("Walk")) << "replayed after " << i << " frames";
    }
    EXPECT_EQ(first.p->transform.Position(), where);

    YouyuAnimation& second = Spawn();
    FirstFrame();
    StepUntil(3.0 + 2 * kStep);
    EXPECT_TRUE(second.panim->GetBool("Walk")) << "a new copy plays from its start";
    EXPECT_FALSE(first.panim->GetBool("Walk"));
}

// A frozen time scale holds everything where it is, and the rest keeps its times.
TEST_F(YouyuAnimationTest, FrozenTimeHoldsTheScene) {
    YouyuAnimation& a = Spawn();
    FirstFrame();
    StepUntil(7.5);
    const Vec3 p = a.p->transform.Position(), v = a.v->transform.Position();
    const Quat d = doll->Rotation();
    scene.timeScale = 0;
    for (int i = 0; i < 10 * 60; ++i) scene.Tick(kStep);
    EXPECT_EQ(a.p->transform.Position(), p);
    EXPECT_EQ(a.v->transform.Position(), v);
    EXPECT_EQ(doll->Rotation(), d);
    EXPECT_TRUE(a.panim->GetBool("Walk"));
    EXPECT_EQ(a.camera->transform.Parent()->gameObject().name, "p");

    scene.timeScale = 1;
    const double resumed = Elapsed();
    while (a.panim->GetBool("Walk") && Elapsed() < resumed + 3) scene.Tick(kStep);
    EXPECT_NEAR(Elapsed() - resumed, 1.0, 2 * kStep) << "the player's figure stops at 8.5 s";
}

}  // namespace
