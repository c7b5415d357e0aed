#pragma once
#include "engine/core/Component.hpp"

namespace engine {

// A perspective view of the world. The first camera that wakes becomes the main camera.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 500.0f;

    static Camera* Main();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
