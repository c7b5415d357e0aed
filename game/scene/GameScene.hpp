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

// Saves the progress as the game's own saves do, after paying what the player was seen
// to win and not yet given: a wheel prize on its way, a won match not yet continued
// (claimed plainly, its level advanced). A lost match changes nothing. The first step of
// an orderly exit, while the scene is whole. False when the scene has no progress store
// (nothing saved); a failed save counts among the run's failed writes.
bool GameSceneSaveProgress(engine::Scene& scene);

// At exit, after the progress is saved: writes the state dump when one was asked for;
// false (logged) when it could not be written.
bool GameSceneShutdown(engine::Scene& scene, const platform::Options& options);
