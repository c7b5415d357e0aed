#include "engine/world/Camera.hpp"

#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/render/CanvasFit.hpp"

using namespace engine;

// The projection is kept for the field of view it was worked out for: a zoom must still
// move every projected point, and zooming back must put it back.
TEST(CameraTest, ProjectionFollowsTheFieldOfView) {
    Scene scene;
    auto& camera = scene.CreateObject("camera").AddComponent<Camera>();
    const Vec3 point{1, 1, 10};
    const float midX = CanvasFit::kCanvasWidth * 0.5f;
    auto wide = camera.WorldToCanvas(point);
    ASSERT_TRUE(wide.has_value());
    camera.fieldOfView = 30;
    auto narrow = camera.WorldToCanvas(point);
    ASSERT_TRUE(narrow.has_value());
    EXPECT_GT(narrow->x - midX, (wide->x - midX) * 1.9f) << "a narrower view magnifies";
    camera.fieldOfView = 60;
    auto again = camera.WorldToCanvas(point);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->x, wide->x);
    EXPECT_EQ(again->y, wide->y);
}
