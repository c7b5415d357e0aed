/*
 * Plays whole matches in a real game scene and checks them through three windows: the bot's JSON
 * report on stdout, the JSON state dump, and the preference and save files on disk. The fixture's
 * helper builds a scene with autoplay on, ticks it until the run is finished and hands the parsed
 * report to the test. The other tests build the scene themselves and tick it as far as they need.
 * A build reads the stored level and the content folder, so both are set before it.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devtools/AutoplayRun.hpp"
#include "devtools/StateDump.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/match/CameraManager.hpp"
#include "game/match/Game.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/PlayerManager.hpp"
#include "game/scene/GameScene.hpp"
#include "platform/CommandLine.hpp"
#include "platform/DataPaths.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/PreferenceStore.hpp"
#include "support/Frames.hpp"

namespace {

using Json = nlohmann::json;

class GameSceneTest : public GameSceneEnvironment {
  protected:
    // Plays one autoplayed match and returns the bot's report line.
    Json PlayOne(platform::Options::Bot bot, std::uint64_t seed) {
        platform::Options with;
        with.autoplay = 1;
        with.bot = bot;
        // The capture starts before the build and ends after the last tick, so the report line is
        // caught whenever the run prints it.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(Build(with, seed));
        // The frame limit of 5400 keeps a match that never finishes from hanging the suite; the
        // expectation after the loop then reports it.
        for (int i = 0; i < 60 * 90 && !AutoplayFinished(*scene); ++i)
            scene->Tick(testing_support::kStep);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(AutoplayFinished(*scene)) << "the match never reached the finish";
        // Only the text up to the first newline is parsed, so later output does no harm. With no
        // output at all the result is a null Json, which callers must test before they index into
        // it.
        return out.empty() ? Json() : Json::parse(out.substr(0, out.find('\n')));
    }
};

}  // namespace

// A themed piece scores 5 or 6, so four good picks total between 4 x 5 = 20 and 4 x 6 = 24.
TEST_F(GameSceneTest, ThemeBotPicksEveryGoodPieceAndIdleScoresNothing) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        Json r = PlayOne(platform::Options::Bot::Theme, seed);
        ASSERT_FALSE(r.is_null());
        EXPECT_EQ(r["gates"].size(), 4u);
        EXPECT_EQ(r["playerGood"], 4) << r.dump();
        EXPECT_GE(r["playerTotal"].get<int>(), 20);
        EXPECT_LE(r["playerTotal"].get<int>(), 24);
        for (const Json& g : r["gates"]) {
            ASSERT_FALSE(g["player"].is_null());
            // The report gives the player's pick as an index into that gate's options, so the
            // theme is looked up through it. The null check above has to come first, because a
            // null has no int to read.
            EXPECT_EQ(g["options"][g["player"].get<int>()]["theme"], r["theme"]);
            EXPECT_FALSE(g["rival"].is_null()) << "the rival picks at every gate";
        }
    }
    Json idle = PlayOne(platform::Options::Bot::Idle, 4);
    ASSERT_FALSE(idle.is_null());
    EXPECT_EQ(idle["playerTotal"], 0);
    EXPECT_EQ(idle["playerGood"], 0);
}

// Checks the offer itself, with no bot and no picks: twelve seeds on each of two stored levels,
// read from the state dump after three frames.
TEST_F(GameSceneTest, EveryGateOffersOneThemePieceAndOneLowAndOneMiddle) {
    // Level 0 is an ordinary level, level 3 a one-piece level with an accessory gate.
    for (int storedLevel : {0, 3}) {
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            platform::PreferenceStore::Global().SetInt("Level", storedLevel);
            ASSERT_TRUE(Build({}, seed));
            for (int i = 0; i < 3; ++i) scene->Tick(testing_support::kStep);
            Json dump = Json::parse(StateDumpJson(*scene));
            const std::string theme = dump["LevelManager"]["theme"];
            ASSERT_EQ(dump["signs"].size(), 4u);
            std::vector<std::string> slots;
            for (const Json& sign : dump["signs"]) {
                // The slot is recorded before the accessory gate is skipped, so the order check at
                // the end still sees all four gates.
                slots.push_back(sign["slot"]);
                if (sign["slot"] == "配饰") continue;  // a fixed table, checked elsewhere
                int themed = 0, low = 0, middle = 0;
                for (const Json& o : sign["options"]) {
                    int s = o["score"];
                    // The theme is tested before the score, so a themed piece never counts as low
                    // or middle. A piece of another theme scoring 5 or 6 would raise none of the
                    // three counters.
                    if (o["theme"] == theme) {
                        ++themed;
                        EXPECT_TRUE(s == 5 || s == 6);
                    } else if (s == 1 || s == 2) {
                        ++low;
                    } else if (s == 3 || s == 4) {
                        ++middle;
                    }
                }
                EXPECT_EQ(themed, 1) << sign.dump();
                EXPECT_EQ(low, 1) << sign.dump();
                EXPECT_EQ(middle, 1) << sign.dump();
            }
            // The dump's flag decides which order is expected: when it is set, 下装 is absent, 脚部
            // moves up to third and 配饰 comes last.
            if (dump["LevelManager"]["整装"].get<bool>()) {
                EXPECT_EQ(slots, (std::vector<std::string>{"头部", "衣物", "脚部", "配饰"}));
            } else {
                EXPECT_EQ(slots, (std::vector<std::string>{"头部", "衣物", "下装", "脚部"}));
            }
        }
    }
}

TEST_F(GameSceneTest, ContentErrorsStopTheBuildWithAMessage) {
    // This folder is never created, so the build fails on its content and the logged error must
    // name levels.json.
    assetsDir = (dir.Path() / "nowhere").string();
    EXPECT_FALSE(Build());
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "levels.json"));
}

TEST_F(GameSceneTest, KeysPlayAndPickLikeTaps) {
    ASSERT_TRUE(Build({}, 5));
    // Hands a key press straight to the UI root. The checks after a press run without a tick in
    // between, so the key has to take effect within the call.
    auto press = [](std::int32_t key) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::KeyDown;
        e.key = key;
        engine::UiRoot::Main()->HandleEvent(e);
    };
    press(SDLK_RETURN);  // still loading: the play button is covered
    EXPECT_FALSE(CameraManager::instance->isRun);
    testing_support::RunFor(*scene, 3.0f);
    press(SDLK_RETURN);
    EXPECT_TRUE(CameraManager::instance->isRun);

    Game* game = scene->FindObjectOfType<Game>(true);
    ASSERT_NE(game, nullptr);
    // Waits up to 1200 frames for the first gate to accept a pick; a key sent earlier would not
    // test picking.
    for (int i = 0; i < 60 * 20 && !game->canClick; ++i) scene->Tick(testing_support::kStep);
    ASSERT_TRUE(game->canClick);
    // Key 2 means the second option, which is index 1 in both Score and Icontitles.
    press(SDLK_2);
    EXPECT_EQ(game->CurrentScore(), game->Score.at(1));
    ASSERT_TRUE(PlayerManager::instance->上一次点击);
    EXPECT_EQ(PlayerManager::instance->上一次点击->name, game->Icontitles.at(1) + "_" + game->部位);
}

TEST_F(GameSceneTest, AnAutoplayRunEndsOnlyWhenItsLastMatchIsOnDisk) {
    // A new process sees only what reached the files: read them, not the live store.
    auto storedLevel = [] {
        platform::PreferenceStore stored;
        stored.Load(platform::PrefsPath());
        return stored.GetInt("Level");
    };
    for (int matches : {1, 2}) {
        SCOPED_TRACE(matches);
        platform::Options with;
        with.autoplay = matches;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(Build(with, 7));
        // The level is compared with its value before the run, because the earlier round may have
        // left its win in the same file. Starting from 0, the first round would end at 1 and the
        // second at 3.
        const int before = storedLevel();
        // The frame limit grows with the run: 5400 for one match, 10800 for two.
        for (int i = 0; i < 60 * 90 * matches && !AutoplayFinished(*scene); ++i)
            scene->Tick(testing_support::kStep);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(AutoplayFinished(*scene));
        // The theme bot wins every match, and each win is one level up.
        EXPECT_EQ(storedLevel(), before + matches);
        EXPECT_TRUE(platform::FileExists(platform::SaveFilePath()));
    }
}
