/*
 * Wraps the game scene's builder so that a bot can be added through the settings' addTools hook,
 * and tells when that bot's run is over. The hook fills the bot from the command-line options and,
 * on request, adds a collector whose rows go to stdout as CSV. The finish test reads the active
 * bot and the UI manager, so it keeps no state of its own here.
 */
#include "devtools/AutoplayRun.hpp"

#include "devtools/AutoplayBot.hpp"

#include <cstdio>

#include "devtools/report/ReportCollector.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/View.hpp"
#include "game/data/UIManager.hpp"
#include "game/scene/GameScene.hpp"
#include "platform/CommandLine.hpp"

bool BuildGameSceneWithBot(engine::Scene& scene, const GameSceneSettings& settings) {
    const platform::Options* options = settings.options;
    if (!options || options->autoplay <= 0) return BuildGameScene(scene, settings);
    GameSceneSettings withBot = settings;
    // The options are captured by pointer, so they must still exist when the hook runs; the seed
    // is copied.
    withBot.addTools = [options, seed = settings.seed](engine::Scene& built,
                                                        const GameSceneControls& c) {
        auto& bot = built.CreateObject("AutoplayBot").AddComponent<AutoplayBot>();
        bot.matches = options->autoplay;
        bot.kind = options->bot;
        bot.seed = seed;
        // Assigns just the GameSceneControls base part, leaving the members AutoplayBot itself
        // declares as they are.
        static_cast<GameSceneControls&>(bot) = c;
        bot.spinWheel = options->botWheel;
        if (options->reportRows) {
            // The report's rows take the place of the bot's lines.
            bot.report = nullptr;
            auto& rows = built.CreateObject("ReportCollector").AddComponent<ReportCollector>();
            rows.bot = &bot;
            rows.content = options->assetsDir;
            rows.botName = platform::BotName(options->bot);
            rows.seed = seed;
            rows.onRow = [](const MatchRow& row) {
                // Flushed row by row, so a reader on a pipe gets each row at once and earlier rows
                // survive a crash.
                std::fprintf(stdout, "%s\n", CsvLine(row).c_str());
                std::fflush(stdout);
            };
        }
    };
    return BuildGameScene(scene, withBot);
}

bool AutoplayFinished(const engine::Scene& scene) {
    const AutoplayBot* bot = AutoplayBot::Active();
    if (!bot || &bot->scene() != &scene || !bot->Done()) return false;
    const UIManager* screens = UIManager::instance;
    // With no UI manager or no main menu there is nothing to wait for, so Done alone decides.
    return !screens || !screens->MainMenu || screens->MainMenu->IsShown();
}
