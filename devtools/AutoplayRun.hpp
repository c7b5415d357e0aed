#pragma once

namespace engine {
class Scene;
}
struct GameSceneSettings;

// The game's own scene with the autoplay bot on it when the options ask for one
// (--autoplay N, --bot, --bot-wheel); without them, BuildGameScene as it is.
bool BuildGameSceneWithBot(engine::Scene& scene, const GameSceneSettings& settings);

// True once the bot of `scene` has played its matches and the last one is back at the
// menu: that is where the game saves it. False for a scene without a bot.
bool AutoplayFinished(const engine::Scene& scene);
