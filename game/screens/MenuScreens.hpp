#pragma once
#include "game/screens/UiBuild.hpp"

namespace engine {
class GameObject;
class Button;
class View;
}  // namespace engine
class MainMenu;
class Loading;
class QuitPrompt;

// The loading view: the game's name, a bar counting to 100 % and its percentage.
struct LoadingScreen {
    engine::View* view = nullptr;
    Loading* loading = nullptr;
};
LoadingScreen BuildLoadingScreen(engine::GameObject& canvas);

// The main menu view: the level and diamond pills, the title, the lucky wheel's control,
// the play button, and the fitting room's control with the marker for new pieces.
struct MainMenuScreen {
    engine::View* view = nullptr;
    MainMenu* menu = nullptr;
    engine::Button* play = nullptr;
    engine::Button* room = nullptr;
    // Opens the lucky wheel.
    engine::Button* wheel = nullptr;
};
MainMenuScreen BuildMainMenuScreen(engine::GameObject& canvas);

// Once every screen is built: play leaves the menu for the match view and starts the
// run, the room's control opens the fitting room, Enter and Space press play. The keys
// returned take Escape on the menu itself, which asks `quit` before the game ends.
uibuild::ScreenKeys WireMainMenu(const MainMenuScreen& menu, QuitPrompt& quit);

// An empty full-screen view for screens that are filled in elsewhere.
engine::View* BuildEmptyView(engine::GameObject& canvas, const char* name);
