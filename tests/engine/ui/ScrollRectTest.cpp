/*
 * A scrolling list is built from real components and driven by the same input events a player
 * would cause. The fixture lays the tree out once, then its helpers send pointer and wheel events
 * to the UiRoot, and the tests read the scroll offset and the tap counts. Offsets grow as the
 * content moves up. Each fixture has its own scene, so every test starts at offset 0 with no taps.
 */
#include <gtest/gtest.h>

#include "engine/core/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiRoot.hpp"
#include "support/Frames.hpp"

using namespace engine;

namespace {

// A 400-unit viewport at y 200 over ten 100-unit rows with 20 between them (content
// 1180 tall, so it scrolls 780), each row a button counting its taps.
struct ListFixture : ::testing::Test {
    // Has to be declared before the references below: members are initialised in this order, and
    // those call into the scene.
    Scene scene;
    GameObject& rootObj = scene.CreateObject("Canvas");
    UiRoot& root = rootObj.AddComponent<UiRoot>();
    GameObject& viewport = scene.CreateObject("list", &rootObj);
    ScrollRect* list = nullptr;
    RectTransform* content = nullptr;
    int taps[10] = {};

    ListFixture() {
        scene.MakeCurrent();
        viewport.AddComponent<RectTransform>().Anchored({0, 0}, 600, 400, 100, 200);
        viewport.AddComponent<Image>();
        viewport.AddComponent<RectMask>();
        list = &viewport.AddComponent<ScrollRect>();
        GameObject& rows = scene.CreateObject("rows", &viewport);
        content = &rows.AddComponent<RectTransform>();
        // Anchored to the full width of the viewport's top edge, with the pivot on that edge, so
        // the content grows downwards as its height changes. The zero size adds nothing to the
        // width, and the height comes from the stacked rows.
        content->anchorMin = {0, 0};
        content->anchorMax = {1, 0};
        content->pivot = {0.5f, 0};
        content->size = {0, 0};
        rows.AddComponent<VerticalStack>().spacing = 20;
        list->content = content;
        for (int i = 0; i < 10; ++i) {
            GameObject& row = scene.CreateObject("row", &rows);
            row.AddComponent<RectTransform>().Anchored({0, 0}, 600, 100, 0, 0);
            row.AddComponent<Image>();
            // `i` is captured by value, so each button keeps its own row number after the loop has
            // moved on.
            row.AddComponent<Button>().AddListener([this, i] { ++taps[i]; });
        }
        // The rows need their rectangles before a first tap can be matched to one.
        root.Layout();
    }

    void Pointer(InputEvent::Type type, float x, float y) {
        InputEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        // A move counts as pressed too, which makes the moves between down and up a drag.
        e.pressed = type != InputEvent::Type::PointerUp;
        root.HandleEvent(e);
    }
    void Drag(float x, float fromY, float toY) {
        Pointer(InputEvent::Type::PointerDown, x, fromY);
        // Ten equal steps, as a finger would give: from 500 to 200 each one moves 30 units up.
        for (int k = 1; k <= 10; ++k)
            Pointer(InputEvent::Type::PointerMove, x, fromY + (toY - fromY) * k / 10.0f);
        Pointer(InputEvent::Type::PointerUp, x, toY);
    }
    void Wheel(float notches) {
        InputEvent e;
        e.type = InputEvent::Type::Wheel;
        // The point (300, 400) lies within the viewport, which spans x 100 to 700 and y 200 to
        // 600.
        e.x = 300;
        e.y = 400;
        e.wheel = notches;
        root.HandleEvent(e);
    }
    int TotalTaps() const {
        int n = 0;
        for (int t : taps) n += t;
        return n;
    }
};

}  // namespace

TEST_F(ListFixture, RowsStackAndTheContentFitsThem) {
    EXPECT_FLOAT_EQ(content->size.y, 10 * 100 + 9 * 20);
    EXPECT_FLOAT_EQ(list->MaxOffset(), 1180 - 400);
    // Row 2 starts 240 below the list's top.
    root.Tap(300, 200 + 240 + 50);
    EXPECT_EQ(taps[2], 1);
}

TEST_F(ListFixture, DraggingScrollsWithinTheEndsAndPressesNoRow) {
    Drag(300, 500, 200);
    // The content follows the finger one to one: 500 - 200 = 300.
    EXPECT_FLOAT_EQ(list->Offset(), 300);
    EXPECT_EQ(TotalTaps(), 0) << "a drag is not a tap";
    // Three drags of 350 on top of 300 would reach 1350, well past the end at 780.
    Drag(300, 550, 200);
    Drag(300, 550, 200);
    Drag(300, 550, 200);
    EXPECT_FLOAT_EQ(list->Offset(), 780) << "stops at the last row";
    // Three times 380 is 1140, more than the 780 there is to scroll back.
    Drag(300, 200, 580);
    Drag(300, 200, 580);
    Drag(300, 200, 580);
    EXPECT_FLOAT_EQ(list->Offset(), 0) << "stops at the first row";
    // A press that barely moves is still a tap.
    Pointer(InputEvent::Type::PointerDown, 300, 250);
    // Six units of travel, against 30 in a single step of the first drag.
    Pointer(InputEvent::Type::PointerMove, 300, 256);
    Pointer(InputEvent::Type::PointerUp, 300, 256);
    EXPECT_EQ(taps[0], 1);
}

TEST_F(ListFixture, TheWheelScrollsAndClampsLikeADrag) {
    Wheel(-2);
    EXPECT_FLOAT_EQ(list->Offset(), 2 * list->wheelStep);
    Wheel(-100);
    EXPECT_FLOAT_EQ(list->Offset(), 780);
    // One notch back moves at once, so the surplus of the hundred notches was dropped and not
    // stored up.
    Wheel(1);
    EXPECT_FLOAT_EQ(list->Offset(), 780 - list->wheelStep);
    Wheel(100);
    EXPECT_FLOAT_EQ(list->Offset(), 0);
}

TEST_F(ListFixture, RowsOutsideTheViewportAreNeitherDrawnNorTapped) {
    // Row 4 starts at 480, past the viewport's 400: a tap below the list hits nothing.
    root.Tap(300, 200 + 480 + 50);
    // The tap at y 730 would be inside row 4, at 680 to 780, but the viewport ends at 600.
    EXPECT_EQ(TotalTaps(), 0);
    root.Layout();
    int clipped = 0;
    for (const UiRoot::DrawItem& item : root.DrawList()) {
        if (!item.clipped) continue;
        ++clipped;
        EXPECT_FLOAT_EQ(item.clip.y, 200);
        EXPECT_FLOAT_EQ(item.clip.h, 400);
    }
    // Ten is the number of row images, so rows out of view still get a draw item, and the list's
    // own background carries no clip.
    EXPECT_EQ(clipped, 10) << "every row carries the list's clip";
    // Scrolled to the end, the last row is in view and takes the tap.
    Wheel(-100);
    // At offset 780 row 9 lies at 1080 - 780 = 300 below the list's top, on canvas y 500 to 600.
    root.Tap(300, 590);
    EXPECT_EQ(taps[9], 1);
}

TEST_F(ListFixture, TouchingTheListStopsItsSlide) {
    // Content shifted up by 700 reads as offset 700; the tween then pulls it back towards 0.
    content->gameObject().transform.localPosition = {0, -700, 0};
    tween::Move(content->gameObject().transform, {0, 0, 0}, 2.0f, true);
    testing_support::RunFor(scene, 0.5f);
    const float during = list->Offset();
    EXPECT_GT(during, 0);
    EXPECT_LT(during, 700);
    Drag(300, 300, 250);
    // Read from the list instead of computed, since it depends on how far the slide had come when
    // the touch stopped it.
    const float after = list->Offset();
    // Long enough for the tween to have finished at 0 had it still been running.
    testing_support::RunFor(scene, 2.0f);
    EXPECT_FLOAT_EQ(list->Offset(), after) << "the slide no longer pulls the list";
}
