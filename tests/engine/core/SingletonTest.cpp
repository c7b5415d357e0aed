#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/core/Singleton.hpp"

using namespace engine;

namespace {

struct Director : Singleton<Director> {};

// A base with a wake-up of its own, as the avatars have.
struct Figureish : Component {
    int woke = 0;
    void Awake() override { ++woke; }
};
struct Dancer : Singleton<Dancer, Figureish> {};

}  // namespace

// The first copy keeps the slot; a later one removes its own object; once the holder
// goes the slot is empty and the next copy takes it.
TEST(Singleton, FirstCopyHoldsLaterCopiesGoAndTheSlotIsFreedWithItsHolder) {
    Scene scene;
    GameObject& first = scene.CreateObject("first");
    Director& a = first.AddComponent<Director>();
    GameObject& second = scene.CreateObject("second");
    second.AddComponent<Director>();
    scene.Tick(1.0f / 60);
    EXPECT_EQ(Director::instance, &a);
    EXPECT_EQ(scene.Find("second"), nullptr) << "the later copy removed its object";

    scene.Destroy(&first);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(Director::instance, nullptr);
    Director& c = scene.CreateObject("third").AddComponent<Director>();
    EXPECT_EQ(Director::instance, &c);
}

TEST(Singleton, TheBaseWakesFirstAndEachClassHasItsOwnSlot) {
    Scene scene;
    Dancer& d = scene.CreateObject("dancer").AddComponent<Dancer>();
    EXPECT_EQ(d.woke, 1);
    EXPECT_EQ(Dancer::instance, &d);
    EXPECT_EQ(Director::instance, nullptr);
    scene.CreateObject("another").AddComponent<Dancer>();
    scene.Tick(1.0f / 60);
    EXPECT_EQ(Dancer::instance, &d);
}
