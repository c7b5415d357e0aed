#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

// Asks before the game ends from the menu (Escape there): quit, or stay.
class QuitPrompt final : public engine::Component {
  public:
    engine::GameObject* panel = nullptr;

    void Ask();
    void Stay();
    void Quit() { confirmed_ = true; }
    bool Confirmed() const { return confirmed_; }
    bool Asking() const;

  private:
    bool confirmed_ = false;
};
