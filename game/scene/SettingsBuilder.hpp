#pragma once
#include <string>

namespace engine {
class Button;
class GameObject;
class UiRoot;
class View;
}  // namespace engine

class PauseMenu;
class QuitPrompt;
class SettingsPopup;

struct SettingsScreens {
    engine::Button* gear = nullptr;   // on the menu: opens the settings
    engine::Button* pause = nullptr;  // on the match view: pauses
    SettingsPopup* settings = nullptr;
    PauseMenu* pauseMenu = nullptr;
    QuitPrompt* quit = nullptr;
};

// The settings panel behind a gear on the menu, the pause control and panel of a match,
// and the question before quitting; all drawn over everything else, so they go last
// under the canvas. `language` is the code this run speaks. Escape pauses a match (the
// match view's decline control) and the window losing focus does too.
SettingsScreens BuildSettingsScreens(engine::GameObject& canvas, engine::UiRoot& ui,
                                     engine::View& menu, engine::View& match,
                                     const std::string& language);
