/*
 * Exercises seeded random draws, trigger contacts, rigidbody motion, animator parameters and
 * particle playback. Apart from the random test, each test builds its own Scene, attaches
 * components, changes them directly and then calls Scene::Tick, because contacts and body
 * positions are brought up to date in a tick. The random generator is reached through static calls
 * and belongs to no scene, so its test seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"

#include "support/Frames.hpp"

using namespace engine;
using testing_support::kStep;
using testing_support::RunFor;

namespace {}

TEST(Random, IntegerUpperBoundExcludedFloatBothIncluded) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(5, 7));
    // The set keeps distinct values, so this equality checks two things: 7 is not drawn, and both
    // 5 and 6 are.
    EXPECT_EQ(seen, (std::set<int>{5, 6}));
    // With the upper bound excluded, 3 to 3 holds no integer at all; the lower bound is what comes
    // back.
    EXPECT_EQ(Random::Range(3, 3), 3);
    for (int i = 0; i < 2000; ++i) {
        float f = Random::Range(1.1f, 3.1f);
        // ASSERT ends the test at the first value out of range, where EXPECT could report up to
        // 2000 failures.
        ASSERT_GE(f, 1.1f);
        ASSERT_LE(f, 3.1f);
    }
    Random::Seed(42);
    int a = Random::Range(0, 1000);
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000), a) << "a seed replays the same draws";
}

namespace {
// Notes who entered as "name:tag", so one string comparison shows that each side was handed the
// other's collider and not its own.
struct TriggerLog : Component {
    std::vector<std::string> hits;
    void OnTriggerEnter(Collider& other) override {
        hits.push_back(other.gameObject().name + ":" + other.gameObject().tag);
    }
};
}  // namespace

TEST(Physics, TriggerEnterOncePerEntryOnBothSides) {
    Scene scene;
    auto& gate = scene.CreateObject("gate");
    auto& box = gate.AddComponent<BoxCollider>();
    box.isTrigger = true;
    // Centred on the origin, the gate reaches from -1 to 1 on each axis.
    box.size = {2, 2, 2};
    auto& gateLog = gate.AddComponent<TriggerLog>();
    auto& runner = scene.CreateObject("runner");
    runner.tag = "Player";
    runner.AddComponent<BoxCollider>();
    auto& runnerLog = runner.AddComponent<TriggerLog>();
    runner.transform.localPosition = {0, 0, -5};

    // The path is apart, in, in, in, apart, in. At -1 and 1 the runner's centre lies on a face of
    // the gate, so the boxes still overlap, and the three middle positions make one entry. Leaving
    // at 5 and returning to 0 makes the second.
    for (float z : {-5.0f, -1.0f, 0.0f, 1.0f, 5.0f, 0.0f}) {
        runner.transform.localPosition.z = z;
        scene.Tick(kStep);
    }
    EXPECT_EQ(gateLog.hits, (std::vector<std::string>{"runner:Player", "runner:Player"}));
    EXPECT_EQ(runnerLog.hits, (std::vector<std::string>{"gate:Untagged", "gate:Untagged"}));

    box.SetEnabled(false);
    // This tick lets physics see the box switched off. The runner still stands at z = 0, so the
    // third entry comes from the switch alone.
    scene.Tick(kStep);
    box.SetEnabled(true);
    scene.Tick(kStep);
    EXPECT_EQ(gateLog.hits.size(), 3u) << "switching the volume back on is a new entry";
}

TEST(Physics, ExplosionPushesAwayAndFadesWithDistance) {
    Scene scene;
    // Gravity is off so that the explosion is the only thing that changes a body's velocity.
    auto make = [&](Vec3 at) -> Rigidbody& {
        auto& o = scene.CreateObject("body");
        o.transform.localPosition = at;
        auto& rb = o.AddComponent<Rigidbody>();
        rb.useGravity = false;
        return rb;
    };
    Rigidbody& nearBody = make({2, 0, 0});
    Rigidbody& farBody = make({0, 0, -8});
    Rigidbody& outside = make({0, 20, 0});
    // The bodies lie 2, 8 and 20 units from the blast at the origin, whose radius is 10: two are
    // inside and one is outside. Velocities are read before any tick, so the call itself must
    // change them.
    for (Rigidbody* rb : {&nearBody, &farBody, &outside}) rb->AddExplosionForce(500, {}, 10, 0);
    EXPECT_GT(nearBody.velocity.x, 0);
    EXPECT_NEAR(nearBody.velocity.y, 0, 1e-5f);
    EXPECT_LT(farBody.velocity.z, 0);
    EXPECT_GT(nearBody.velocity.Length(), farBody.velocity.Length());
    EXPECT_EQ(outside.velocity, Vec3{}) << "beyond the radius nothing moves";

    Vec3 before = nearBody.transform().Position();
    scene.Tick(kStep);
    EXPECT_GT(nearBody.transform().Position().x, before.x);
    // The body still has its velocity here, so standing still shows that the step was scaled to
    // zero, not that the body had stopped.
    scene.timeScale = 0;
    before = nearBody.transform().Position();
    scene.Tick(kStep);
    EXPECT_EQ(nearBody.transform().Position(), before) << "bodies move in game time";
}

// A body driven every frame moves exactly at its velocity whatever its drag; left alone
// it slides on for about velocity / drag and stops, where a body without drag never does.
TEST(Physics, DragStopsAnUndrivenBodyAndLeavesADrivenOneExact) {
    Scene scene;
    auto make = [&](float drag) -> Rigidbody& {
        auto& rb = scene.CreateObject("body").AddComponent<Rigidbody>();
        rb.useGravity = false;
        rb.drag = drag;
        return rb;
    };
    Rigidbody& dragged = make(20);
    Rigidbody& free = make(0);
    for (int i = 0; i < 60; ++i) {
        // Drag eats into the velocity during a tick, so it is written again before each one. Sixty
        // steps make one second, and -2 units per second gives z = -2 for both bodies.
        dragged.velocity = free.velocity = {0, 0, -2};
        scene.Tick(kStep);
    }
    EXPECT_NEAR(dragged.transform().Position().z, -2.0f, 1e-3f);
    EXPECT_NEAR(free.transform().Position().z, -2.0f, 1e-3f);

    // Two more seconds without driving: the dragged body slides a further 2 / 20 = 0.1 to about
    // -2.1, while the free one covers 2 * 2 = 4 and reaches -6.
    for (int i = 0; i < 120; ++i) scene.Tick(kStep);
    EXPECT_NEAR(dragged.transform().Position().z, -2.0f - 2.0f / 20, 0.01f);
    EXPECT_LT(dragged.velocity.Length(), 1e-3f) << "the slide has come to rest";
    EXPECT_NEAR(free.transform().Position().z, -6.0f, 1e-3f) << "no drag, no stop";
}

TEST(Animator, ParametersTriggersAndLayers) {
    Scene scene;
    auto& anim = scene.CreateObject("model").AddComponent<Animator>();
    // Parameters need no declaring beforehand; setting one is enough to create it.
    anim.SetBool("Walk", true);
    anim.SetInteger("Dance", 3);
    EXPECT_TRUE(anim.GetBool("Walk"));
    EXPECT_EQ(anim.GetInteger("Dance"), 3);
    EXPECT_FALSE(anim.GetBool("Show")) << "unknown parameters read as off";
    anim.SetTrigger("Kick");
    // The tick between setting and reading shows that a frame passing does not clear a trigger.
    scene.Tick(kStep);
    EXPECT_TRUE(anim.IsTriggerSet("Kick")) << "a trigger stays set until consumed";
    // Consuming reports whether the trigger was set and clears it in the same call, so the second
    // call returns false.
    EXPECT_TRUE(anim.ConsumeTrigger("Kick"));
    EXPECT_FALSE(anim.ConsumeTrigger("Kick"));
    int layer = anim.AddLayer("Face");
    EXPECT_EQ(anim.GetLayerIndex("Face"), layer);
    // An unknown layer name gives -1, which callers must check before using it as an index.
    EXPECT_EQ(anim.GetLayerIndex("Nope"), -1);
    anim.SetLayerWeight(layer, 1.0f);
    EXPECT_EQ(anim.GetLayerWeight(layer), 1.0f);
}

// Each trigger is its own: setting one twice, resetting or consuming one leaves the
// others as they were.
TEST(Animator, TriggersAreSetAndConsumedEachOnItsOwn) {
    Scene scene;
    auto& anim = scene.CreateObject("model").AddComponent<Animator>();
    anim.SetTrigger("Kick");
    anim.SetTrigger("Kick");
    anim.SetTrigger("Fall");
    anim.SetTrigger("Die");
    anim.SetBool("Walk", true);
    anim.ResetTrigger("Fall");
    // Resetting a trigger that is already off changes nothing, and "Die" must survive both resets.
    anim.ResetTrigger("Fall");
    EXPECT_FALSE(anim.IsTriggerSet("Fall"));
    EXPECT_TRUE(anim.ConsumeTrigger("Kick"));
    EXPECT_FALSE(anim.ConsumeTrigger("Kick")) << "set twice, consumed once";
    EXPECT_FALSE(anim.ConsumeTrigger("Walk")) << "a bool is no trigger";
    EXPECT_TRUE(anim.IsTriggerSet("Die"));
    EXPECT_TRUE(anim.ConsumeTrigger("Die"));
    anim.SetTrigger("Fall");
    EXPECT_TRUE(anim.ConsumeTrigger("Fall")) << "set again after a reset";
}

TEST(Particles, PlayStopAndRunOut) {
    Scene scene;
    auto& ps = scene.CreateObject("splash").AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps.IsPlaying()) << "plays on wake";
    EXPECT_FALSE(ps.Particles().empty());
    ps.Stop();
    // Two seconds of frames let the particles already alive run out before the system is expected
    // to report that it is no longer playing.
    for (int i = 0; i < 120; ++i) scene.Tick(kStep);
    EXPECT_FALSE(ps.IsPlaying());
    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());
}
