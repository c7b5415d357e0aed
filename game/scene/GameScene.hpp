#pragma once
#include <cstdint>
#include <string>

namespace engine {
class Scene;
class Display;
}  // namespace engine
namespace platform {
struct Options;
}

struct GameSceneSettings {
    const platform::Options* options = nullptr;
    engine::Display* display = nullptr;  // null when headless
    std::string assetsDir;               // the content folder
    std::uint64_t seed = 0;              // reported by the autoplay bot
};

// Builds the whole authored scene: content, art, singletons, runway, views, popups,
// and hooks the renderer to the display. False (with the reason logged) when the
// content cannot be read.
bool BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings);

// True once the game asks to end: the autoplay bot finished its matches and the last
// one is back at the menu, saved.
bool GameSceneWantsExit(const engine::Scene& scene);

// At exit: writes the state dump when one was asked for; false (logged) when it could
// not be written.
bool GameSceneShutdown(engine::Scene& scene, const platform::Options& options);
