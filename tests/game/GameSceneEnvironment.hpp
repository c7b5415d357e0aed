#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/AutoplayRun.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Display.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/scene/GameScene.hpp"
#include "platform/CommandLine.hpp"
#include "support/Frames.hpp"

// The whole game scene as the app builds it (with the autoplay bot when the options ask
// for one), headless with the shipped content (or the
// folder in `assetsDir`), so that a test meets the game's own controllers, views and
// popup templates rather than stand-ins of its own. A test that looks at pixels opens an
// off-screen display first; the scene then draws into it.
class GameSceneEnvironment : public GameTestEnvironment {
  protected:
    using Builder = bool (*)(engine::Scene&, const GameSceneSettings&);

    void TearDown() override {
        held_ = nullptr;
        scene.reset();
        GameTestEnvironment::TearDown();
    }

    // An off-screen picture of `width` x `height` pixels for the next Build to draw into
    // (the canvas is scaled to fit). `mode` None gives the display without a renderer.
    bool OpenDisplay(int width, int height,
                     engine::Display::Mode mode = engine::Display::Mode::Offscreen) {
        width_ = width;
        height_ = height;
        if (mode == engine::Display::Mode::Offscreen) return display.OpenOffscreen(width, height);
        engine::Display::Options o;
        o.mode = mode;
        o.width = width;
        o.height = height;
        return display.Open(o);
    }

    // Replaces the scene with a new one built from `with`; a seed seeds the generator
    // first and is the one the autoplay bot reports, as `--seed` does. False when the
    // content could not be read (the reason is in the log).
    bool Build(platform::Options with = {}, std::optional<std::uint64_t> seed = {}) {
        return BuildWith(BuildGameSceneWithBot, std::move(with), seed);
    }
    // The same with another scene builder (the demo card, say).
    bool BuildWith(Builder builder, platform::Options with = {},
                   std::optional<std::uint64_t> seed = {}) {
        held_ = nullptr;
        scene.reset();
        engine::PopupRegistry::Clear();
        options = std::move(with);
        const bool drawing = display.GetMode() == engine::Display::Mode::Offscreen;
        options.headless = !drawing;
        if (seed) engine::Random::Seed(*seed);
        scene = std::make_unique<engine::Scene>();
        scene->MakeCurrent();
        GameSceneSettings settings;
        settings.options = &options;
        settings.display = drawing ? &display : nullptr;
        settings.assetsDir = assetsDir;
        settings.seed = seed.value_or(0);
        return builder(*scene, settings);
    }

    void Run(float seconds) { testing_support::RunFor(*scene, seconds); }

    // Keeps the render phase aside, so steps only simulate, until ReleaseRender; drawing
    // every step would make a pixel test many times slower for nothing.
    void HoldRender() {
        if (!scene->renderPhase) return;
        held_ = std::move(scene->renderPhase);
        scene->renderPhase = nullptr;
    }
    void ReleaseRender() {
        if (!held_) return;
        scene->renderPhase = std::move(held_);
        held_ = nullptr;
    }
    // Steps for about `seconds` without drawing.
    void RunUndrawn(float seconds) {
        const bool wasHeld = held_ != nullptr;
        HoldRender();
        Run(seconds);
        if (!wasHeld) ReleaseRender();
    }
    // One step of `dt` that draws, and the picture it left (ARGB, row by row).
    std::vector<std::uint32_t> DrawFrame(float dt = testing_support::kStep) {
        const bool wasHeld = held_ != nullptr;
        ReleaseRender();
        scene->Tick(dt);
        if (wasHeld) HoldRender();
        std::vector<std::uint32_t> px(static_cast<std::size_t>(width_) * height_);
        SDL_RenderReadPixels(display.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(),
                             width_ * 4);
        return px;
    }

    std::string assetsDir = RD_SOURCE_ASSETS;
    engine::Display display;
    platform::Options options;
    std::unique_ptr<engine::Scene> scene;

  private:
    std::function<void()> held_;
    int width_ = 0, height_ = 0;
};
