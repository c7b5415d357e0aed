#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/scene/GameScene.hpp"
#include "platform/CommandLine.hpp"

// The whole game scene as the app builds it, headless with the shipped content (or the
// folder in `assetsDir`), so that a test meets the game's own controllers, views and
// popup templates rather than stand-ins of its own.
class GameSceneEnvironment : public GameTestEnvironment {
  protected:
    void TearDown() override {
        scene.reset();
        engine::PopupRegistry::Clear();
        GameTestEnvironment::TearDown();
    }
    // Replaces the scene with a new one built from `with`; a seed seeds the generator
    // first and is the one the autoplay bot reports, as `--seed` does. False when the
    // content could not be read (the reason is in the log).
    bool Build(platform::Options with = {}, std::optional<std::uint64_t> seed = {}) {
        scene.reset();
        engine::PopupRegistry::Clear();
        options = with;
        options.headless = true;
        if (seed) engine::Random::Seed(*seed);
        scene = std::make_unique<engine::Scene>();
        scene->MakeCurrent();
        GameSceneSettings settings;
        settings.options = &options;
        settings.assetsDir = assetsDir;
        settings.seed = seed.value_or(0);
        return BuildGameScene(*scene, settings);
    }

    std::string assetsDir = RD_SOURCE_ASSETS;
    platform::Options options;
    std::unique_ptr<engine::Scene> scene;
};
