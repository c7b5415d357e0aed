#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Button;
class Display;
class GameObject;
class Scene;
class View;
}  // namespace engine
namespace platform {
struct Options;
}
class AdScreens;
class EndAction;
class EndTrigger;
class Game;
class MainMenu;

// What a stand-in for the player (the autoplay bot of devtools/) reaches for in the
// built scene: the menu's controls, the match's cards and end screens, the ads.
struct GameSceneControls {
    engine::Button* play = nullptr;
    engine::View* menu = nullptr;
    // While shown it covers the menu and takes every tap.
    engine::View* loading = nullptr;
    Game* game = nullptr;
    std::array<engine::Button*, 3> options{};
    engine::GameObject* choice = nullptr;
    EndTrigger* finish = nullptr;
    EndAction* showdown = nullptr;
    engine::Button* walkOn = nullptr;
    engine::Button* punch = nullptr;
    engine::Button* kick = nullptr;
    AdScreens* ads = nullptr;  // null when the game's own ads are off
    engine::Button* roomControl = nullptr;  // the menu's way into the fitting room
    engine::View* room = nullptr;
    engine::Button* wheel = nullptr;  // the menu's wheel control
    MainMenu* mainMenu = nullptr;
};

struct GameSceneSettings {
    const platform::Options* options = nullptr;
    engine::Display* display = nullptr;  // null when headless
    std::string assetsDir;               // the content folder
    std::uint64_t seed = 0;              // the run's seed (--seed), for the game's own ads
    // Called inside the build once every screen is made, with what a stand-in for the
    // player reaches for: where the developer tools (devtools/) join the scene.
    std::function<void(engine::Scene&, const GameSceneControls&)> addTools;
};

// Builds the whole authored scene: content, art, singletons, runway, views, popups,
// and hooks the renderer to the display. False (with the reason logged) when the
// content cannot be read.
bool BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings);

// True once the game asks to end: the player confirmed the quit prompt.
bool GameSceneWantsExit(const engine::Scene& scene);

// Saves the progress as the game's own saves do, after paying what the player was seen
// to win and not yet given: a wheel prize on its way, a won match not yet continued
// (claimed plainly, its level advanced). A lost match changes nothing. The first step of
// an orderly exit, while the scene is whole. False when the scene has no progress store
// (nothing saved); a failed save counts among the run's failed writes.
bool GameSceneSaveProgress(engine::Scene& scene);
