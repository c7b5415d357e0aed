#pragma once
#include "engine/core/Scene.hpp"

// The runner: carries both models down the runway while the game manager lets it move,
// and opens a gate's choice when its trigger meets the sign.
class PlayerContorller : public engine::Component {
  public:
    // World units per second.
    float moveSpeed = 0;
    engine::GameObject* NPC = nullptr;
    engine::GameObject* Player = nullptr;

  protected:
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
