#include "game/match/YouMarker.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/world/Camera.hpp"
#include "engine/world/Figure.hpp"
#include "support/Frames.hpp"

using engine::Figure;
using engine::GameObject;
using testing_support::kStep;

namespace {

// The tag keeps the model's figure between frames: it must still follow a figure that
// joins, grows, falls or leaves, and a model swapped for another.
TEST(YouMarker, FollowsTheFigureAndTheModelAsTheyChange) {
    engine::Scene scene;
    scene.MakeCurrent();
    GameObject& eye = scene.CreateObject("Camera");
    eye.AddComponent<engine::Camera>();
    eye.transform.localPosition = {0, 1.5f, -8};
    GameObject& left = scene.CreateObject("Left");
    left.transform.localPosition = {-0.5f, 0, 0};
    GameObject& right = scene.CreateObject("Right");
    right.transform.localPosition = {0.5f, 0, 0};
    // Down from the start, on the model not followed yet.
    Figure& rightFigure = right.AddComponent<Figure>();
    rightFigure.action = Figure::Action::Fall;
    GameObject& tag = scene.CreateObject("Tag");
    tag.AddComponent<engine::RectTransform>().size = {100, 60};
    auto& marker = scene.CreateObject("Marker").AddComponent<YouMarker>();
    marker.hudBottom = 0;
    marker.tag = &tag;
    marker.model = &left;

    // Where the tag hangs after a frame; none while it is hidden.
    auto tagAt = [&]() -> std::optional<engine::Vec3> {
        scene.Tick(kStep);
        if (!tag.ActiveSelf()) return std::nullopt;
        return tag.transform.localPosition;
    };
    const std::optional<engine::Vec3> shown = tagAt();
    ASSERT_TRUE(shown) << "the tag is shown over a model without a figure";
    const engine::Vec3 plain = *shown;

    left.AddComponent<engine::Animator>();
    Figure& figure = left.AddComponent<Figure>();
    figure.height = 3.0f;
    EXPECT_LT(tagAt().value_or(plain).y, plain.y) << "a figure that joined sets the height";
    figure.height = 1.0f;
    EXPECT_GT(tagAt().value_or(plain).y, plain.y) << "its height is read every frame";
    figure.action = Figure::Action::Fall;
    EXPECT_FALSE(tagAt()) << "a falling figure has no head to hang over";
    scene.Destroy(&figure);
    scene.Tick(kStep);
    EXPECT_EQ(tagAt().value_or(engine::Vec3{}).y, plain.y) << "a figure that left is not read";

    marker.model = &right;
    EXPECT_FALSE(tagAt()) << "the new model's figure is read";
    rightFigure.StandUp();
    EXPECT_GT(tagAt().value_or(plain).x, plain.x) << "the new model is followed";
}

}  // namespace
