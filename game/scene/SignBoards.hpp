#pragma once
#include <array>

#include "engine/core/Component.hpp"

namespace engine {
class MeshRenderer;
}
class Sign;

// Keeps a gate's three boards showing the sign's current option icons (they are drawn
// after the copy is spawned). Once the runner walks through, the boards go and the
// crossbar rises out of the way, so no part of the gate ever comes between the camera
// behind and the models, and nothing rises behind the HUD at the top of the picture.
class SignBoards : public engine::Component {
  public:
    Sign* sign = nullptr;
    std::array<engine::MeshRenderer*, 3> boards{};
    std::array<engine::GameObject*, 6> panels{};  // the boards and their backdrops
    engine::GameObject* crossbar = nullptr;

    static constexpr float kLiftSeconds = 0.6f;
    // The crossbar rises above any view the camera takes under the gate.
    static constexpr float kCrossbarLift = 6.0f;

  protected:
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    bool lifted_ = false;
};
