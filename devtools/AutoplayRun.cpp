#include "devtools/AutoplayRun.hpp"

#include "devtools/AutoplayBot.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/View.hpp"
#include "game/data/UIManager.hpp"
#include "game/scene/GameScene.hpp"
#include "platform/CommandLine.hpp"

bool BuildGameSceneWithBot(engine::Scene& scene, const GameSceneSettings& settings) {
    const platform::Options* options = settings.options;
    if (!options || options->autoplay <= 0) return BuildGameScene(scene, settings);
    GameSceneSettings withBot = settings;
    withBot.addTools = [options, seed = settings.seed](engine::Scene& built,
                                                        const GameSceneControls& c) {
        auto& bot = built.CreateObject("AutoplayBot").AddComponent<AutoplayBot>();
        bot.matches = options->autoplay;
        bot.kind = options->bot;
        bot.seed = seed;
        bot.play = c.play;
        bot.menu = c.menu;
        bot.loading = c.loading;
        bot.game = c.game;
        bot.options = c.options;
        bot.choice = c.choice;
        bot.finish = c.finish;
        bot.showdown = c.showdown;
        bot.walkOn = c.walkOn;
        bot.punch = c.punch;
        bot.kick = c.kick;
        bot.ads = c.ads;
        bot.roomControl = c.roomControl;
        bot.room = c.room;
        bot.spinWheel = options->botWheel;
        bot.wheel = c.wheel;
        bot.mainMenu = c.mainMenu;
    };
    return BuildGameScene(scene, withBot);
}

bool AutoplayFinished(const engine::Scene& scene) {
    const AutoplayBot* bot = AutoplayBot::Active();
    if (!bot || &bot->scene() != &scene || !bot->Done()) return false;
    const UIManager* screens = UIManager::instance;
    return !screens || !screens->MainMenu || screens->MainMenu->IsShown();
}
