#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
class View;
}  // namespace engine

// The player's pause of a match: the scene holds (a pause of its own, which no ad or
// hit-stop that sets the time scale back can end), the sounds hold where they are, and
// a small panel offers to resume and to switch the sounds.
class PauseMenu : public engine::Component {
  public:
    engine::GameObject* panel = nullptr;
    // A match is on while this view is shown; elsewhere nothing pauses.
    engine::View* match = nullptr;

    // Whether another window taking the focus pauses the match. A player's window does;
    // a bot's match plays on, as nobody would be there to resume it.
    bool followsWindowFocus = true;

    void Pause();
    void Resume();
    bool IsPaused() const;
    // The window went to the background.
    void WindowFocusLost();
};
