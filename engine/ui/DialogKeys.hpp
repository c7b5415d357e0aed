#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"

namespace engine {

class Button;
class UiRoot;

// Names the controls the keyboard presses on a popup or panel: Enter or Space the
// primary one (claim, continue, walk on...), Escape the decline or close one. Only the
// topmost one on screen takes the keys, and it presses its control by a tap at the
// control's centre, so a covered or disabled control stays unpressed just as under a
// finger. Put one on the root of each popup or panel that has such controls.
// The topmost one also bounds the screen the keyboard's and the gamepad's focus moves
// over (see FocusNavigator).
class DialogKeys final : public Component {
  public:
    Button* primary = nullptr;
    Button* decline = nullptr;
    // Where the focus rests first when it is not the primary (a gate's cards): it goes
    // there whenever the button it was on is gone.
    Button* firstFocus = nullptr;
    // What the gamepad's Start and the Pause key press: pause in a match, resume there.
    Button* pause = nullptr;

    // The topmost shown one under `root`, in drawing order (later siblings and children
    // over earlier ones). Switched-off objects and those not taking the pointer (a view
    // hiding, a popup not yet shown) are passed over with everything under them.
    static DialogKeys* Topmost(GameObject& root);
    // Enter, keypad Enter and Space press the primary control, Escape the decline one.
    // True when the key is one of those and a control was pressed.
    static bool HandleKey(UiRoot& ui, std::int32_t key);
};

}  // namespace engine
