#include "engine/physics/PhysicsWorld.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"

#include "support/Frames.hpp"

using namespace engine;
using testing_support::kStep;

namespace {

struct EntryCount : Component {
    int entries = 0;
    void OnTriggerEnter(Collider&) override { ++entries; }
};

// A gate (a trigger at the origin) and a runner box under a rig, apart; both have stood
// still for some steps before the change, so their contact state is the kept one.
struct Stage {
    Scene scene;
    GameObject& gate = scene.CreateObject("gate");
    BoxCollider& gateBox = gate.AddComponent<BoxCollider>();
    EntryCount& gateLog = gate.AddComponent<EntryCount>();
    GameObject& rig = scene.CreateObject("rig");
    GameObject& runner = scene.CreateObject("runner", &rig);
    BoxCollider& runnerBox = runner.AddComponent<BoxCollider>();
    Stage() {
        gateBox.isTrigger = true;
        gateBox.size = {2, 2, 2};
        runner.transform.localPosition = {0, 0, -5};
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(kStep);
    }
};

// Pairs of volumes that stood still keep their contact state between steps: whatever
// changes one of them must still bring the entry about, once.
TEST(PhysicsWorldTest, AnyChangeToAStillPairIsAnEntryOnce) {
    struct Case {
        const char* change;
        std::function<void(Stage&)> apply;
        int entries;
    } cases[] = {
        {"nothing", [](Stage&) {}, 0},
        {"the runner moves in", [](Stage& s) { s.runner.transform.localPosition = {}; }, 1},
        {"the rig carries it in",
         [](Stage& s) {
             s.rig.transform.localPosition = {0, 0, 5};
         },
         1},
        {"the gate moves onto it",
         [](Stage& s) {
             s.gate.transform.localPosition = {0, 0, -5};
         },
         1},
        {"the gate grows to reach it",
         [](Stage& s) {
             s.gateBox.size = {2, 2, 12};
         },
         1},
        {"a box appears inside the gate",
         [](Stage& s) { s.scene.CreateObject("newcomer").AddComponent<BoxCollider>(); }, 1},
        {"the runner is switched off and on inside",
         [](Stage& s) {
             s.runner.transform.localPosition = {};
             s.Steps(2);
             s.runnerBox.SetEnabled(false);
             s.Steps(2);
             s.runnerBox.SetEnabled(true);
         },
         2},
        {"its object is switched off and on inside",
         [](Stage& s) {
             s.runner.transform.localPosition = {};
             s.Steps(2);
             s.rig.SetActive(false);
             s.Steps(2);
             s.rig.SetActive(true);
         },
         2},
        {"the gate stops being a trigger and turns back into one",
         [](Stage& s) {
             s.runner.transform.localPosition = {};
             s.Steps(2);
             s.gateBox.isTrigger = false;
             s.Steps(2);
             s.gateBox.isTrigger = true;
         },
         2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        Stage stage;
        stage.scene.MakeCurrent();
        stage.Steps(3);
        k.apply(stage);
        stage.Steps(3);
        EXPECT_EQ(stage.gateLog.entries, k.entries);
    }
}

// Two volumes made touching, neither of them ever moving, meet once and stay met.
TEST(PhysicsWorldTest, StillVolumesMadeTouchingMeetOnce) {
    Stage stage;
    stage.runner.transform.localPosition = {0.5f, 0, 0};
    stage.Steps(5);
    EXPECT_EQ(stage.gateLog.entries, 1);
    EXPECT_EQ(stage.scene.Physics().ContactCount(), 1u);
    stage.scene.Destroy(&stage.runner);
    stage.Steps(1);
    EXPECT_EQ(stage.scene.Physics().ContactCount(), 0u) << "a destroyed volume leaves its contacts";
}

// The round trip through a turned, scaled parent must not creep a body at rest.
TEST(PhysicsWorldTest, ABodyAtRestUnderATurnedParentStaysExactlyPut) {
    Scene scene;
    auto& parent = scene.CreateObject("parent");
    parent.transform.localPosition = {0.1f, 0.2f, 0.3f};
    parent.transform.localRotation = Quat::Euler(10, 20, 30);
    parent.transform.localScale = {1.7f, 1.7f, 1.7f};
    auto& body = scene.CreateObject("body", &parent);
    body.transform.localPosition = {0.3f, 0.7f, 1.1f};
    auto& rb = body.AddComponent<Rigidbody>();
    rb.useGravity = false;
    for (int i = 0; i < 60; ++i) scene.Tick(kStep);
    EXPECT_EQ(body.transform.localPosition, (Vec3{0.3f, 0.7f, 1.1f}));
}

}  // namespace
