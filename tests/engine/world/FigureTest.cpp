/*
 * Sets named triggers on an Animator that shares its object with a Figure, steps the scene, and
 * checks which action the figure takes up and when it drops it.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/Scene.hpp"
#include "engine/world/Figure.hpp"
#include "support/Frames.hpp"

using engine::Animator;
using engine::Figure;
using testing_support::kStep;

namespace {

// A trigger becomes the figure's one-shot action; an attack ends by itself, while a
// figure that fell or died stays down until it walks again.
TEST(Figure, TriggersBecomeActionsAndTheFallenStayDownUntilTheyWalk) {
    struct Case {
        const char* trigger;
        Figure::Action action;
        bool staysDown;
    } cases[] = {
        {"Fall", Figure::Action::Fall, true},
        {"Die", Figure::Action::Die, true},
        {"Kick", Figure::Action::Kick, false},
        {"Punch", Figure::Action::Punch, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        // Each row gets its own scene and figure, so an action left over from one trigger cannot
        // pass for the next.
        engine::Scene scene;
        auto& o = scene.CreateObject("figure");
        auto& anim = o.AddComponent<Animator>();
        auto& figure = o.AddComponent<Figure>();
        anim.SetTrigger(c.trigger);
        scene.Tick(kStep);
        EXPECT_EQ(figure.action, c.action);
        EXPECT_FALSE(anim.IsTriggerSet(c.trigger)) << "the figure took it";
        // Two seconds outlast a kick or punch, which fall back to None, while Fall and Die must
        // still hold.
        testing_support::RunFor(scene, 2.0f);
        EXPECT_EQ(figure.action, c.staysDown ? c.action : Figure::Action::None);
        // Only the fallen rows have an action left to clear here.
        anim.SetBool("Walk", true);
        scene.Tick(kStep);
        EXPECT_EQ(figure.action, Figure::Action::None) << "walking again stands it up";
    }
}

}  // namespace
