#pragma once
#include <array>

#include "engine/core/Component.hpp"

namespace engine {
class MeshRenderer;
}
class Sign;

// Keeps a gate's three boards showing the sign's current option icons (they are drawn
// after the copy is spawned), and lifts the boards out of the way once the runner walks
// through, so they never hide the models from the camera behind them.
class SignBoards : public engine::Component {
  public:
    Sign* sign = nullptr;
    std::array<engine::MeshRenderer*, 3> boards{};
    std::array<engine::GameObject*, 6> panels{};  // the boards and their backdrops

    static constexpr float kLift = 4.5f;
    static constexpr float kLiftSeconds = 0.6f;

  protected:
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    bool lifted_ = false;
};
