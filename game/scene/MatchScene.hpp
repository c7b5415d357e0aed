#pragma once
#include <string>
#include <vector>

#include "game/data/Level.hpp"
#include "game/scene/MatchUiBuilder.hpp"
#include "game/scene/RunwayWorld.hpp"
#include "game/scene/ShowdownScreens.hpp"

namespace engine {
class AssetLibrary;
class GameObject;
class ParticleSystem;
class Scene;
class UiRoot;
class View;
}  // namespace engine
class CameraManager;
class EndTrigger;
class GameManager;
class LevelManager;
class NpcController;
class PlayerContorller;
class PlayerManager;
class ScoreManager;
class UIManager;

// The match as the game authors it, built in one place for the game and its tests:
// the run's singletons, the runway with the runner carrying both contestants, the level
// director with its sign templates, the camera director with its anchors, the finish
// line, and (BuildMatchScreens) the match view, the room and showdown views, the skip
// and board popups and the screen switcher.
struct MatchSettings {
    std::vector<game::Level> levels;
    float signOffset = 24.0f;
    // Themes with a props object, and the mid-run triggers' places in sign gaps.
    std::vector<std::string> propThemes;
    std::vector<float> midIntTriggers;
    float choiceSeconds = 4.7f;
    float closeUpSeconds = 1.6f;
    float showdownSeconds = 6.0f;
};

struct MatchWorld {
    RunwayWorld world;
    GameManager* gameManager = nullptr;
    ScoreManager* scores = nullptr;
    PlayerManager* player = nullptr;
    NpcController* rival = nullptr;
    PlayerContorller* runner = nullptr;
    engine::GameObject* attackSpot = nullptr;
    LevelManager* director = nullptr;
    CameraManager* camera = nullptr;
    EndTrigger* finish = nullptr;
    engine::ParticleSystem* playerScoreEffect = nullptr;
    engine::ParticleSystem* npcScoreEffect = nullptr;
};

struct MatchScreens {
    engine::View* gameView = nullptr;
    engine::View* room = nullptr;
    engine::View* endAction = nullptr;
    MatchView match;
    EndActionPanel showdown;
    UIManager* screens = nullptr;
};

MatchWorld BuildMatchWorld(engine::Scene& scene, const engine::AssetLibrary& art,
                           const MatchSettings& settings);

// The match's views go under `canvas` after whatever the caller put there first (the
// menu lies under them); the popup layer comes with BuildPopupLayer, last.
MatchScreens BuildMatchScreens(engine::GameObject& canvas, MatchWorld& world,
                               const MatchSettings& settings);

// The layer every popup spawns in, above all views.
void BuildPopupLayer(engine::GameObject& canvas, engine::UiRoot& ui);
