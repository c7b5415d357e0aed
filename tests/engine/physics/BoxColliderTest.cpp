/*
 * Checks that a box collider's world bounds stay right after they have been computed once. Each
 * case builds the same small hierarchy, asks for the bounds, makes one change to a transform, the
 * collider or the parent, and asks again. No tick runs in between, so WorldBounds itself must
 * notice the change.
 */
#include "engine/physics/BoxCollider.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Scene.hpp"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The bounds are kept between steps: whatever places the box must still move them,
// however far up the chain it changed.
TEST(BoxColliderTest, KeptBoundsFollowEveryChangeThatPlacesTheBox) {
    struct Case {
        const char* change;
        std::function<void(GameObject& root, GameObject& box, BoxCollider& c, GameObject& other)>
            apply;
        Vec3 min, max;
    } cases[] = {
        {"nothing", [](auto&, auto&, auto&, auto&) {}, {1, -1, -1}, {3, 1, 1}},
        {"the box moves",
         [](auto&, GameObject& b, auto&, auto&) {
             // The box is 2 wide, so its bounds reach 1 either side of its centre: 4 to 6 here,
             // against 1 to 3 at the start.
             b.transform.localPosition = {5, 0, 0};
         },
         {4, -1, -1},
         {6, 1, 1}},
        {"the root moves",
         [](GameObject& r, auto&, auto&, auto&) {
             r.transform.localPosition = {0, 3, 0};
         },
         {1, 2, -1},
         {3, 4, 1}},
        {"the root turns",
         [](GameObject& r, auto&, auto&, auto&) {
             // Yaw 90 swings the box from (2, 0, 0) to (0, 0, -2), so z runs from -3 to -1.
             r.transform.localRotation = Quat::Euler(0, 90, 0);
         },
         {-1, -1, -3},
         {1, 1, -1}},
        {"the root grows",
         [](GameObject& r, auto&, auto&, auto&) {
             // The scale acts on offset and size alike: centre 4, half-width 2, hence 2 to 6.
             r.transform.localScale = {2, 2, 2};
         },
         {2, -2, -2},
         {6, 2, 2}},
        {"the box's size",
         [](auto&, auto&, BoxCollider& c, auto&) {
             c.size = {4, 4, 4};
         },
         {0, -2, -2},
         {4, 2, 2}},
        {"the box's centre",
         [](auto&, auto&, BoxCollider& c, auto&) {
             c.center = {1, 0, 0};
         },
         {2, -1, -1},
         {4, 1, 1}},
        {"a new parent",
         [](auto&, GameObject& b, auto&, GameObject& o) { b.SetParent(&o, false); },
         {11, -1, -1},
         {13, 1, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        Scene scene;
        scene.MakeCurrent();
        GameObject& root = scene.CreateObject("Root");
        GameObject& box = scene.CreateObject("Box", &root);
        box.transform.localPosition = {2, 0, 0};
        auto& collider = box.AddComponent<BoxCollider>();
        collider.size = {2, 2, 2};
        GameObject& other = scene.CreateObject("Other");
        // Under this parent the box keeps its local x of 2, which puts its centre at 12.
        other.transform.localPosition = {10, 0, 0};
        // Without this first call the one below would compute from scratch, and stale bounds would
        // go unnoticed.
        collider.WorldBounds();  // kept from here on
        k.apply(root, box, collider, other);
        Bounds b = collider.WorldBounds();
        ExpectNear(b.min, k.min);
        ExpectNear(b.max, k.max);
    }
}

}  // namespace
