#pragma once
#include <array>
#include <cstddef>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

class Game;

// How the three option cards of the gate choice look: the card the player picked
// stands out until the choice closes, and the one under the pointer lights up. It only
// shows what the player did; the pick itself is the gate choice's.
class ChoiceCards : public engine::Component {
  public:
    // The gate choice whose picks count; while it takes none, a tap marks nothing.
    Game* game = nullptr;
    std::array<engine::Button*, 3> buttons{};
    std::array<engine::Image*, 3> faces{};
    // A frame behind each card, shown around the chosen one.
    std::array<engine::GameObject*, 3> rings{};

    static constexpr engine::Color kFace = engine::Color(255, 243, 250);
    static constexpr engine::Color kHover = engine::Color(255, 214, 236);
    static constexpr engine::Color kChosen = engine::Color(255, 226, 122);

    // A tap on card k (its button's listener).
    void Pick(std::size_t k);
    // The marked card, or -1.
    int Chosen() const { return chosen_; }

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    int chosen_ = -1;
};
