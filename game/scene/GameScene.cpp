#include "game/scene/GameScene.hpp"

#include "engine/core/Scene.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/world/Camera.hpp"
#include "game/scene/DemoUiScene.hpp"
#include "platform/CommandLine.hpp"

bool BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings) {
    if (settings.options && settings.options->demoUi) return BuildDemoUiScene(scene, settings);
    engine::Scene::BuildScope build(scene);
    auto& camera = scene.CreateObject("Main Camera");
    camera.AddComponent<engine::Camera>();
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::UiRoot>();
    return true;
}

bool GameSceneWantsExit(const engine::Scene& /*scene*/) { return false; }

void GameSceneShutdown(engine::Scene& /*scene*/, const platform::Options& /*options*/) {}
