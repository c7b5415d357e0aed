#pragma once
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

// A perspective view of the world. The first camera that wakes becomes the main camera.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 500.0f;

    static Camera* Main();

    // Where a world point shows on the 1080 x 1920 canvas (x right, y down), as the
    // world renderer projects it; none when it lies behind the near plane.
    struct CanvasPoint {
        float x = 0, y = 0;
    };
    std::optional<CanvasPoint> WorldToCanvas(Vec3 world) const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // The projection's focal length, kept for the field of view it was worked out for:
    // markers project points every frame.
    mutable float focalFov_ = -1.0f, focal_ = 0.0f;
};

}  // namespace engine
