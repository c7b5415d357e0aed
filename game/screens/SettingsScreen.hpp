#pragma once
#include <string>

#include "game/meta/SoundSwitch.hpp"

namespace engine {
class Button;
class GameObject;
class View;
}  // namespace engine

class SettingsPopup;

// The settings panel behind a gear in the menu's top bar: the two sound switches, the
// language buttons with the note that a choice takes effect at the next start, and the
// close control (also Enter and Escape). Drawn over every view, so it goes late under
// the canvas. `language` is the code this run speaks.
struct SettingsScreen {
    engine::Button* gear = nullptr;  // on the menu: opens the settings
    SettingsPopup* settings = nullptr;
};
SettingsScreen BuildSettingsScreen(engine::GameObject& canvas, engine::View& menu,
                                   const std::string& language);

// A switch row: its caption on one side; on the other the word "On" or "Off" and a
// drawn switch, a rounded track with a round knob. The pause panel has them too.
engine::Button& SwitchRow(engine::GameObject& panel, const char* name, float y, const char* caption,
                          SoundSwitch::Kind kind);
