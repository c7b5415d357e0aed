#pragma once
#include <string>
#include <vector>

#include "game/data/Level.hpp"
#include "game/scene/RunwayWorld.hpp"

namespace engine {
class AssetLibrary;
class GameObject;
class ParticleSystem;
class Scene;
}  // namespace engine
class CameraManager;
class EndTrigger;
class GameManager;
class LevelManager;
class NpcController;
class PlayerContorller;
class PlayerManager;
class ScoreManager;

// The match as the game authors it, built in one place for the game and its tests:
// the run's singletons, the runway with the runner carrying both contestants, the level
// director with its sign templates, the camera director with its anchors and the finish
// line. Its views are built by BuildMatchScreens (game/screens/Screens.hpp).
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

MatchWorld BuildMatchWorld(engine::Scene& scene, const engine::AssetLibrary& art,
                           const MatchSettings& settings);

