#pragma once
#include "engine/core/Component.hpp"

// The defeat popup: the only way on is to try the same level again from the menu.
namespace engine {
class Button;
}

class Defeat : public engine::Component {
  public:
    // The retry control, for keys and the autoplay bot.
    engine::Button* tryAgain = nullptr;

    void TryAgain();
};
