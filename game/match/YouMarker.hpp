#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"

namespace engine {
class Figure;
class GameObject;
class RectTransform;
}  // namespace engine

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

  private:
    // The followed model's figure and the tag's rect, looked up again when the followed
    // object or the tag changes or a component joins or leaves the scene.
    void LookUp(engine::GameObject* followed);
    const engine::GameObject* followedSeen_ = nullptr;
    const engine::GameObject* tagSeen_ = nullptr;
    std::uint64_t version_ = 0;
    engine::Figure* figure_ = nullptr;
    engine::RectTransform* rect_ = nullptr;
};
