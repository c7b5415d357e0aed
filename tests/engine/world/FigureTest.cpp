#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Scene.hpp"
#include "engine/world/Figure.hpp"
#include "support/Frames.hpp"

using engine::Animator;
using engine::Figure;
using engine::FigureLayer;
using engine::FigureSide;
using engine::Quat;
using engine::Vec3;
using testing_support::kStep;

namespace {

// A trigger becomes the figure's one-shot action; an attack (or a blow taken, for a
// figure that reels at a kick) ends by itself, while a figure that fell or died stays
// down until it walks again.
TEST(Figure, TriggersBecomeActionsAndTheFallenStayDownUntilTheyWalk) {
    struct Case {
        const char* trigger;
        bool reelsAtKick;
        Figure::Action action;
        bool staysDown;
    } cases[] = {
        {"Fall", false, Figure::Action::Fall, true},
        {"Die", false, Figure::Action::Die, true},
        {"Kick", false, Figure::Action::Kick, false},
        {"Punch", false, Figure::Action::Punch, false},
        {"Kick", true, Figure::Action::Reel, false},
        {"Punch", true, Figure::Action::Punch, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.trigger << (c.reelsAtKick ? ", reels at a kick" : ""));
        engine::Scene scene;
        auto& o = scene.CreateObject("figure");
        auto& anim = o.AddComponent<Animator>();
        auto& figure = o.AddComponent<Figure>();
        figure.reelsAtKick = c.reelsAtKick;
        anim.SetTrigger(c.trigger);
        scene.Tick(kStep);
        EXPECT_EQ(figure.action, c.action);
        EXPECT_FALSE(anim.IsTriggerSet(c.trigger)) << "the figure took it";
        testing_support::RunFor(scene, 2.0f);
        EXPECT_EQ(figure.action, c.staysDown ? c.action : Figure::Action::None);
        anim.SetBool("Walk", true);
        scene.Tick(kStep);
        EXPECT_EQ(figure.action, Figure::Action::None) << "walking again stands it up";
    }
}

// Turned about its vertical axis in front of a viewer straight ahead of the screen (at
// -z, where a figure turned 180 degrees looks), a paper doll narrows with the cosine of
// its turn from the front, shows its back once turned more than a quarter away, and is
// never narrower than 0.4 of its width.
TEST(FigureSide, ATurnShowsFrontSideOrBackAndNeverAnEdge) {
    const Vec3 ahead{0, 0, -1};  // from the figure to the viewer
    const struct {
        float turn;  // degrees about y
        bool back;
        float width;
    } cases[] = {
        {180, false, 1},    {150, false, 0.866f}, {210, false, 0.866f}, {120, false, 0.5f},
        {100, false, 0.4f}, {91, false, 0.4f},    {89, true, 0.4f},     {60, true, 0.5f},
        {0, true, 1},       {300, true, 0.5f},    {269, false, 0.4f},   {271, true, 0.4f},
    };
    for (const auto& c : cases) {
        const FigureSide side =
            FigureSide::Seen(engine::FacingToward(Quat::Euler(0, c.turn, 0), ahead));
        EXPECT_EQ(side.back, c.back) << c.turn;
        EXPECT_NEAR(side.width, c.width, 1e-3f) << c.turn;
    }
}

TEST(FigureSide, AFullTurnNeverGoesBelowTheMinimumWidth) {
    const Vec3 ahead{0, 0, -1};
    for (int degrees = 0; degrees < 360; ++degrees) {
        const FigureSide side = FigureSide::Seen(
            engine::FacingToward(Quat::Euler(0, static_cast<float>(degrees), 0), ahead));
        SCOPED_TRACE(degrees);
        EXPECT_GE(side.width, 0.4f - 1e-6f);
        EXPECT_LE(side.width, 1.0f);
        // More than a quarter turn from the front (180) is the back.
        const int fromFront = std::abs(degrees - 180);
        if (fromFront != 90) {
            EXPECT_EQ(side.back, fromFront > 90);
        }
    }
}

// Where the viewer stands counts as much as how the figure is turned, and a spin of the
// figure's own adds to its turn; height does not count.
TEST(FigureSide, TheViewersPlaceAndASpinOfItsOwnTurnTheFigureToo) {
    const Quat facingScreen = Quat::Euler(0, 180, 0);
    const struct {
        const char* what;
        Vec3 toViewer;
        float spin;
        bool back;
        float width;
    } cases[] = {
        {"in front", {0, 0, -8}, 0, false, 1},
        {"in front and above", {0, 30, -8}, 0, false, 1},
        {"behind", {0, 0, 8}, 0, true, 1},
        {"beside, a little in front", {8, 0, -0.5f}, 0, false, 0.4f},
        {"beside, a little behind", {-8, 0, 0.5f}, 0, true, 0.4f},
        {"in front, spun nearly a quarter", {0, 0, -8}, 80, false, 0.4f},
        {"in front, spun past a quarter", {0, 0, -8}, 100, true, 0.4f},
        {"in front, spun a half", {0, 0, -8}, 180, true, 1},
        {"behind, spun a half", {0, 0, 8}, 180, false, 1},
        {"straight above", {0, 5, 0}, 0, false, 1},
    };
    for (const auto& c : cases) {
        const FigureSide side =
            FigureSide::Seen(engine::FacingToward(facingScreen, c.toViewer, c.spin));
        EXPECT_EQ(side.back, c.back) << c.what;
        EXPECT_NEAR(side.width, c.width, 1e-3f) << c.what;
    }
}

// From behind a layer shows its back picture, or its front one without; the face shows
// nothing from behind, and blinks only from the front.
TEST(FigureSide, EachLayerShowsItsBackPictureFromBehind) {
    engine::Sprite front, blink, back;
    engine::Scene scene;
    auto& o = scene.CreateObject("figure");
    FigureLayer& withBack = o.AddComponent<FigureLayer>();
    FigureLayer& plain = o.AddComponent<FigureLayer>();
    FigureLayer& face = o.AddComponent<FigureLayer>();
    withBack.sprite = &front;
    withBack.backSprite = &back;
    plain.sprite = &front;
    face.sprite = &front;
    face.blinkSprite = &blink;
    face.frontOnly = true;
    EXPECT_EQ(withBack.SpriteSeen(true, false), &back);
    EXPECT_EQ(withBack.SpriteSeen(false, false), &front);
    EXPECT_EQ(plain.SpriteSeen(true, false), &front);
    EXPECT_EQ(face.SpriteSeen(true, false), nullptr);
    EXPECT_EQ(face.SpriteSeen(true, true), nullptr);
    EXPECT_EQ(face.SpriteSeen(false, true), &blink);
    EXPECT_EQ(face.SpriteSeen(false, false), &front);
}

// A kick or punch winds up for as long as its blow has not come; "Hit" lands it on the
// very frame it is given and the blow's clock starts there; the attack then ends after
// its follow-through. A "Hit" with no attack wound up is dropped, not kept for the next.
TEST(Figure, AnAttackWindsUpUntilItsBlowLandsThenStandsAgain) {
    for (const char* attack : {"Kick", "Punch"}) {
        SCOPED_TRACE(attack);
        engine::Scene scene;
        auto& o = scene.CreateObject("figure");
        auto& anim = o.AddComponent<Animator>();
        auto& figure = o.AddComponent<Figure>();
        anim.SetTrigger("Hit");
        scene.Tick(kStep);
        anim.SetTrigger(attack);
        scene.Tick(kStep);
        testing_support::RunFor(scene, 1.0f);  // the longest approach
        EXPECT_NE(figure.action, Figure::Action::None) << "still winding up";
        EXPECT_FALSE(figure.landed) << "the earlier Hit was not kept";
        anim.SetTrigger("Hit");
        scene.Tick(kStep);
        EXPECT_TRUE(figure.landed);
        EXPECT_FLOAT_EQ(figure.actionTime, 0) << "timed from the blow";
        testing_support::RunFor(scene, 0.4f);
        EXPECT_TRUE(figure.landed) << "the blow is held a moment";
        testing_support::RunFor(scene, 1.0f);
        EXPECT_EQ(figure.action, Figure::Action::None);
        EXPECT_FALSE(figure.landed);

        // A blow that never comes: the wind-up stands down by itself.
        anim.SetTrigger(attack);
        testing_support::RunFor(scene, 2.0f);
        EXPECT_EQ(figure.action, Figure::Action::None);
    }
}

}  // namespace
