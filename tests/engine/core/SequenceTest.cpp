/*
 * Checks how coroutine sequences and delayed calls advance on a component, and what ends them
 * early. StartSequence runs a sequence up to its first wait; after that, scene ticks resume it
 * once the wait is over. The sequences append numbers to a shared list as they go, so its contents
 * show both how far each one got and in what order they ran.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.hpp"

#include "support/Frames.hpp"

using namespace engine;
using testing_support::kStep;
using testing_support::RunFor;

namespace {

struct Host : Component {
    // Shared by all sequences on this component, so the order between them shows too.
    std::vector<int> marks;
    Sequence Steps() {
        marks.push_back(0);
        co_await Wait(0.5f);
        marks.push_back(1);
        co_await WaitRealtime(0.5f);
        marks.push_back(2);
        co_await NextFrame();
        marks.push_back(3);
    }
    Sequence Inner() {
        co_await Wait(0.1f);
        marks.push_back(10);
    }
    Sequence Outer() {
        // Awaiting another sequence holds this one until the inner one has ended, so 10 comes
        // before 11.
        co_await Inner();
        marks.push_back(11);
    }
};

}  // namespace

TEST(Sequence, GameWaitHoldsAtTimeScaleZeroRealtimeDoesNot) {
    Scene scene;
    auto& h = scene.CreateObject("h").AddComponent<Host>();
    h.StartSequence(h.Steps());
    EXPECT_EQ(h.marks, (std::vector<int>{0})) << "runs at once to its first wait";
    scene.timeScale = 0;
    RunFor(scene, 2.0f);
    EXPECT_EQ(h.marks, (std::vector<int>{0})) << "game time is frozen";
    scene.timeScale = 1;
    // The two frozen seconds did not count towards the wait; the full half second of game time is
    // still needed.
    RunFor(scene, 0.5f);
    EXPECT_EQ(h.marks, (std::vector<int>{0, 1}));
    scene.timeScale = 0;
    RunFor(scene, 0.5f);
    EXPECT_EQ(h.marks, (std::vector<int>{0, 1, 2})) << "real-time wait ignores the scale";
    // The time scale is still zero, so this also shows that NextFrame counts frames and not game
    // time.
    scene.Tick(kStep);
    EXPECT_EQ(h.marks, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(h.RunningSequences(), 0);
}

TEST(Sequence, NestedSequenceRunsToItsEnd) {
    Scene scene;
    auto& h = scene.CreateObject("h").AddComponent<Host>();
    h.StartSequence(h.Outer());
    h.StartSequence(h.Outer());  // several on one component
    RunFor(scene, 0.2f);
    // Both inner waits end on the same frame, yet each chain runs through to its outer mark before
    // the other resumes; otherwise this would read 10, 10, 11, 11.
    EXPECT_EQ(h.marks, (std::vector<int>{10, 11, 10, 11}));
}

TEST(Sequence, StopsWhenObjectDeactivatedOrDestroyed) {
    Scene scene;
    auto& a = scene.CreateObject("a").AddComponent<Host>();
    auto& b = scene.CreateObject("b").AddComponent<Host>();
    a.StartSequence(a.Steps());
    b.StartSequence(b.Steps());
    a.gameObject().SetActive(false);
    scene.Destroy(&b.gameObject());
    RunFor(scene, 0.1f);  // b goes at the end of this frame
    a.gameObject().SetActive(true);
    // Steps needs about one second in all, so a resumed sequence would have added marks by now.
    RunFor(scene, 2.0f);
    EXPECT_EQ(a.marks, (std::vector<int>{0})) << "a deactivated sequence does not resume";
    EXPECT_EQ(scene.Find("b", true), nullptr);
}

TEST(Sequence, FailingStepStopsOnlyThatSequence) {
    struct Fragile : Component {
        int after = 0;
        Sequence Bad() {
            // Waiting a frame first makes the throw happen inside a tick, not inside
            // StartSequence.
            co_await NextFrame();
            throw std::runtime_error("broken step");
        }
        Sequence Good() {
            co_await Wait(0.05f);
            ++after;
        }
    };
    Scene scene;
    auto previous = platform::SetLogSink([](platform::LogLevel, std::string_view) {});
    auto& f = scene.CreateObject("f").AddComponent<Fragile>();
    f.StartSequence(f.Bad());
    f.StartSequence(f.Good());
    RunFor(scene, 0.2f);
    // The log sink outlives this scene, so the earlier one is put back for the tests that follow.
    platform::SetLogSink(previous);
    EXPECT_EQ(f.after, 1);
    EXPECT_EQ(f.RunningSequences(), 0);
}

TEST(DelayedCall, FiresWhileInactiveAndIsCancelledByDestroy) {
    struct Plain : Component {};
    Scene scene;
    auto& a = scene.CreateObject("a").AddComponent<Plain>();
    auto& b = scene.CreateObject("b").AddComponent<Plain>();
    int fired = 0;
    a.Invoke([&] { fired += 1; }, 0.5f);
    // The different amounts tell the calls apart: a alone gives 1, and both together would give
    // 101.
    b.Invoke([&] { fired += 100; }, 0.5f);
    a.gameObject().SetActive(false);
    scene.Destroy(&b.gameObject());
    scene.timeScale = 0;
    RunFor(scene, 1.0f);
    EXPECT_EQ(fired, 0) << "delayed calls count game time";
    scene.timeScale = 1;
    RunFor(scene, 0.6f);
    EXPECT_EQ(fired, 1);
}
