#pragma once
#include <cstdint>
#include <string>

#include "game/screens/MatchScreen.hpp"
#include "game/screens/MenuScreens.hpp"
#include "game/screens/PauseScreens.hpp"
#include "game/screens/SettingsScreen.hpp"
#include "game/screens/ShowdownScreen.hpp"

namespace engine {
class GameObject;
class Scene;
class UiRoot;
class View;
}  // namespace engine
class AdScreens;
class UIManager;
struct DeploymentSettings;
struct MatchSettings;
struct MatchWorld;

// Every view and popup of the game, over the world the scene built. Each screen family
// has its file here: it builds its views, registers its popups and wires its buttons and
// keys; this file only puts them under the canvas in drawing order.

// The match's views: the match view with its HUD and gate choice, the fitting room and
// the showdown view (with the board and skip popups), and the screen switcher
// `UIManager` over them. They go under `canvas` after whatever the caller put there first
// (the menu lies under them); the popup layer comes with BuildPopupLayer, later.
struct MatchScreens {
    engine::View* gameView = nullptr;
    engine::View* room = nullptr;
    engine::View* endAction = nullptr;
    MatchView match;
    EndActionPanel showdown;
    UIManager* screens = nullptr;
};
MatchScreens BuildMatchScreens(engine::GameObject& canvas, MatchWorld& world,
                               const MatchSettings& settings);

// The layer every popup spawns in, above all views.
void BuildPopupLayer(engine::GameObject& canvas, engine::UiRoot& ui);

struct ScreenSettings {
    std::string rivalNames;  // the leaderboard's, one a line
    bool ads = false;        // the game's own ads on screen
    std::uint64_t seed = 0;  // for the game's own ads
    // Whether the window losing focus pauses a match (not for a bot's run).
    bool pauseOnFocusLoss = true;
};

// What the scene and a stand-in for the player reach for.
struct Screens {
    MainMenuScreen menu;
    LoadingScreen loading;
    MatchScreens matchScreens;
    SettingsScreen settings;
    PauseScreens pause;
    AdScreens* ads = nullptr;  // null when the game's own ads are off
};

// The canvas with its UI root and everything on it, back to front: the menu with the
// cross-promotion panel, the match's views, the loading view, the popup layer, the
// settings, pause and quit screens, the piece toast and last the ads' screens, so that
// full-screen ads cover everything; and the popups' templates. Then the scene-wide keys:
// Enter, Space and Escape press the controls the topmost screen names, and each screen's
// own keys take what those leave.
Screens BuildScreens(engine::Scene& scene, MatchWorld& world, const MatchSettings& match,
                     const DeploymentSettings& deployment, const ScreenSettings& settings);
