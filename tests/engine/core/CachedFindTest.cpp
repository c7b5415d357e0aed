#include "engine/core/CachedFind.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "support/Frames.hpp"

using namespace engine;
using testing_support::kStep;

namespace {

struct Marker : Component {};
struct Other : Component {};

// Scene objects the steps below act on, made once per run of the table.
struct World {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    GameObject& child = scene.CreateObject("child", &b);
};

struct Step {
    const char* what;
    std::function<void(World&)> act;
};

}  // namespace

// After every change the scene can go through, the cached answer is the scene's own, for
// switched-off objects included or not. The cache is asked between steps, so a stale
// pointer would show as a wrong answer here and as a use after free under the sanitizer.
TEST(CachedFind, AnswersAsTheScenesOwnFindAfterEveryChange) {
    const std::vector<Step> steps = {
        {"nothing of the type yet", [](World& w) { w.a.AddComponent<Other>(); }},
        {"one on a child", [](World& w) { w.child.AddComponent<Marker>(); }},
        {"an earlier object gains one", [](World& w) { w.a.AddComponent<Marker>(); }},
        {"the earlier one switched off", [](World& w) { w.a.SetActive(false); }},
        {"the child's parent switched off", [](World& w) { w.b.SetActive(false); }},
        {"both back on",
         [](World& w) {
             w.a.SetActive(true);
             w.b.SetActive(true);
         }},
        {"a destroy asked, frame not over", [](World& w) { w.scene.Destroy(&w.a); }},
        {"the frame ends: gone", [](World& w) { w.scene.Tick(kStep); }},
        {"a component removed alone",
         [](World& w) {
             w.scene.Destroy(w.child.GetComponent<Marker>());
             w.scene.Tick(kStep);
         }},
        {"one added to a switched-off object",
         [](World& w) {
             w.b.SetActive(false);
             w.b.AddComponent<Marker>();
         }},
        {"the subtree destroyed",
         [](World& w) {
             w.scene.Destroy(&w.b);
             w.scene.Tick(kStep);
         }},
    };
    World w;
    CachedFind<Marker> active, any;
    for (const Step& step : steps) {
        step.act(w);
        EXPECT_EQ(active.First(w.scene), w.scene.FindObjectOfType<Marker>()) << step.what;
        EXPECT_EQ(any.First(w.scene, true), w.scene.FindObjectOfType<Marker>(true)) << step.what;
    }
}

// One cache asked of scene after scene, as a loop that plays match after match does: a
// new scene, even one at the address of the last, is searched afresh.
TEST(CachedFind, ANewSceneIsSearchedAfresh) {
    CachedFind<Marker> find;
    for (int round = 0; round < 3; ++round) {
        auto scene = std::make_unique<Scene>();
        const std::uint64_t version = scene->ComponentsVersion();
        EXPECT_EQ(find.First(*scene), nullptr) << "round " << round;
        auto& m = scene->CreateObject("m").AddComponent<Marker>();
        EXPECT_NE(scene->ComponentsVersion(), version);
        EXPECT_EQ(find.First(*scene), &m) << "round " << round;
    }
}
