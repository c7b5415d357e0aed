#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Transform;
}

// A view that goes round `target` at `distance`, steered by the pointer's axes: sideways
// travel turns it about the vertical (x, in degrees), travel up and down tilts it (y,
// held between yMinLimit and yMaxLimit). The fitting room looks at its mannequin through
// one. Its angles start as its object's rotation on the first frame.
class MouseOrbitDemo : public engine::Component {
  public:
    engine::Transform* target = nullptr;
    float distance = 8;
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLimit = -90;
    float yMaxLimit = 90;

    // The pointer's axes since the last frame ("Mouse X" right, "Mouse Y" up), taken up
    // after the frame's updates.
    void AddPointerAxes(float mouseX, float mouseY);
    // Back to the angles of the first frame (the room opening on the mannequin's front).
    void ResetAngles();

    float X() const { return x; }
    float Y() const { return y; }

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    float x = 0, y = 0;
    float startX = 0, startY = 0;
    float mouseX = 0, mouseY = 0;
    bool started = false;
};
