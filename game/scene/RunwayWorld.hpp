#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "game/data/Level.hpp"

namespace engine {
class AssetLibrary;
class BoxCollider;
}  // namespace engine
class Sign;

// The runway as authored: a lit catwalk in two ground models over a pool of water, the
// two end platforms, the runner with the models' start points, the finish line, the
// camera with its anchors, and the props of the themes that have some.
struct RunwayWorld {
    engine::GameObject* camera = nullptr;
    engine::GameObject* signStart = nullptr;
    engine::GameObject* land1 = nullptr;
    engine::GameObject* land2 = nullptr;
    engine::GameObject* ground1 = nullptr;  // the player's end platform
    engine::GameObject* ground2 = nullptr;  // the rival's
    engine::GameObject* runner = nullptr;
    engine::GameObject* runnerStart = nullptr;
    engine::GameObject* model1P = nullptr;
    engine::GameObject* model2P = nullptr;
    engine::BoxCollider* finish = nullptr;
    // The point both models turn to while they pose for the judges.
    engine::GameObject* showPosition = nullptr;
    std::map<std::string, engine::GameObject*> props;
    std::vector<engine::GameObject*> midTriggers;

    engine::GameObject* camStart = nullptr;
    engine::GameObject* camRun = nullptr;
    engine::GameObject* camScore = nullptr;
    engine::GameObject* camHead = nullptr;
    engine::GameObject* camCloth = nullptr;
    engine::GameObject* camPanch = nullptr;
    engine::GameObject* camShoe = nullptr;
    engine::GameObject* camWin = nullptr;
    engine::GameObject* camFail = nullptr;

    // Where things stand along the runway (world z; the run goes towards -z).
    static constexpr float kRunnerStartZ = 4.0f;
    static constexpr float kFirstSignZ = -16.0f;
    static constexpr float kLaneX = 1.2f;  // the player walks at -x, the rival at +x
    static constexpr float kMoveSpeed = 5.0f;
    static constexpr int kGates = 4;
    // The doll-game set piece beside the first gate, on the rival's side, where the start
    // view (the menu's backdrop) shows it whole.
    static constexpr engine::Vec3 kDollGameSetPiece{6.3f, 0.0f, -15.0f};
};

// Builds the world. `signOffset` spaces the four gates; `propThemes` are the themes that
// get a props object (switched off until a level of that theme turns it on);
// `midTriggerGaps` place the mid-run triggers in sign gaps after the first sign.
RunwayWorld BuildRunwayWorld(engine::Scene& scene, const engine::AssetLibrary& art,
                             float signOffset, const std::vector<std::string>& propThemes,
                             const std::vector<float>& midTriggerGaps);

// Gives a sign copy its arch, its three option boards (showing the sign's icons) and its
// trigger volume.
void DressSign(engine::GameObject& root, Sign& sign, const engine::AssetLibrary& art);
