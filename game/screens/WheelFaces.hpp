#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

// Keeps the lucky wheel's prize pictures upright on their sectors while the disc turns:
// each picture circles the hub with its sector but never turns with it, so its amount
// reads the right way up wherever the sector is. The pictures are children of an object
// at the hub's centre.
class WheelFaces final : public engine::Component {
  public:
    struct Face {
        engine::GameObject* picture = nullptr;
        float angle = 0;  // degrees clockwise from the top of the unturned disc
    };
    engine::GameObject* disc = nullptr;
    std::vector<Face> faces;
    float radius = 0;  // canvas units from the hub to each picture's centre

    void Place();

  protected:
    void Start() override { Place(); }
    // After the wheel has turned this frame, before it is drawn.
    void LateUpdate() override { Place(); }
};
