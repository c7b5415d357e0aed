#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

// Keeps the "You" tag floating over the head of the player's model during a match, so
// the player can tell the two models apart at a glance. Hidden while the head is out of
// the picture or behind the HUD band, and once the model falls.
class YouMarker : public engine::Component {
  public:
    // The model to follow; the player's avatar when unset.
    engine::GameObject* model = nullptr;
    // Canvas rows above this belong to the HUD.
    float hudBottom = 300;
    // The tag itself, shown and hidden as the head moves.
    engine::GameObject* tag = nullptr;

  protected:
    void LateUpdate() override;
};
