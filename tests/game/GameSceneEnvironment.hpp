#pragma once
#include <memory>

#include "engine/core/Scene.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/scene/GameScene.hpp"
#include "platform/CommandLine.hpp"

// The whole game scene as the app builds it, headless with the shipped content, so that
// a test meets the game's own controllers, views and popup templates rather than
// stand-ins of its own.
class GameSceneEnvironment : public GameTestEnvironment {
  protected:
    void TearDown() override {
        scene.reset();
        engine::PopupRegistry::Clear();
        GameTestEnvironment::TearDown();
    }
    // False when the content could not be read (the reason is in the log).
    bool Build(platform::Options with = {}) {
        options = with;
        options.headless = true;
        scene = std::make_unique<engine::Scene>();
        scene->MakeCurrent();
        GameSceneSettings settings;
        settings.options = &options;
        settings.assetsDir = RD_SOURCE_ASSETS;
        return BuildGameScene(*scene, settings);
    }

    platform::Options options;
    std::unique_ptr<engine::Scene> scene;
};
