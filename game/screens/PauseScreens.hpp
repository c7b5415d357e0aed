#pragma once

namespace engine {
class Button;
class GameObject;
class UiRoot;
class View;
}  // namespace engine

class PauseMenu;
class QuitPrompt;

// The pause control at the top of the match view and its panel (resume, the sound
// switches), and the question before quitting; drawn over every view, so they go late
// under the canvas. Escape pauses a match (the match view's decline control), and so
// does the window losing focus while `PauseMenu::followsWindowFocus` holds. On the quit
// prompt Enter and Escape both stay: only its Quit button ends the game.
struct PauseScreens {
    engine::Button* pause = nullptr;  // on the match view: pauses
    PauseMenu* pauseMenu = nullptr;
    QuitPrompt* quit = nullptr;
};
PauseScreens BuildPauseScreens(engine::GameObject& canvas, engine::UiRoot& ui, engine::View& match);
