#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "devtools/AutoplayBot.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/meta/ClothManager.hpp"
#include "platform/DataPaths.hpp"
#include "platform/Files.hpp"
#include "platform/PreferenceStore.hpp"
#include "support/Frames.hpp"

namespace {

using Json = nlohmann::json;

// What is on disk, read the way a new process would read it.
struct Stored {
    int level = 0;
    float trophies = 0, diamonds = 0;
    int rank = 0;
    int index = 0;
    std::vector<float> progress;
    std::vector<std::string> pieces;
};

// Whole matches through the game's own scene builder, played by the autoplay bot's taps,
// several per process and across processes on one data folder.
class WholeLoopTest : public GameSceneEnvironment {
  protected:
    void Launch(int matches, platform::Options::Bot bot, std::uint64_t seed) {
        scene.reset();  // the old process is gone before the new one reads the preferences
        platform::PreferenceStore::Global().Load(platform::PrefsPath());
        platform::Options o;
        o.autoplay = matches;
        o.bot = bot;
        o.ads = false;  // plain claims: what lands on disk is this test's business
        ASSERT_TRUE(Build(o, seed));
        if (matches > 0) AutoplayBot::Active()->report = nullptr;
    }

    // Plays until the bot has finished one more match and the menu is back; its line.
    Json NextMatch() {
        AutoplayBot* bot = AutoplayBot::Active();
        const int before = bot->Finished();
        for (int i = 0; i < 60 * 180 && bot->Finished() == before; ++i)
            scene->Tick(testing_support::kStep);
        EXPECT_EQ(bot->Finished(), before + 1) << "the match never came back to the menu";
        return bot->LastReport().empty() ? Json() : Json::parse(bot->LastReport());
    }

    static Stored ReadDisk() {
        Stored s;
        platform::PreferenceStore prefs;
        prefs.Load(platform::PrefsPath());
        s.level = prefs.GetInt("Level");
        s.trophies = prefs.GetFloat("奖杯");
        s.diamonds = prefs.GetFloat("钻石");
        s.rank = prefs.GetInt("排名");
        const auto text = platform::ReadTextFile(platform::SaveFilePath());
        if (!text) return s;
        const Json save = Json::parse(*text);
        s.index = save.value("解锁序号", 0);
        s.progress = save.value("解锁进度", std::vector<float>{});
        s.pieces = save.value("部件", std::vector<std::string>{});
        return s;
    }
};

}  // namespace

TEST_F(WholeLoopTest, WinsAndALossAreOnDiskAfterEveryContinueAndANewProcessReadsThemBack) {
    Launch(3, platform::Options::Bot::Theme, 11);
    Stored before;
    before.rank = 120000;
    const float kFilled[] = {34, 68, 100};
    int piece = -1;
    for (int win = 1; win <= 3; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        const Json line = NextMatch();
        ASSERT_FALSE(line.is_null());
        ASSERT_EQ(line["result"], "win");
        const Stored now = ReadDisk();
        EXPECT_EQ(now.level, win) << "the next level is stored at the continue";
        // A plain claim adds the medal points, the board adds them once more.
        const float medal = line["medalPoints"].get<float>();
        EXPECT_FLOAT_EQ(now.trophies, before.trophies + 2 * medal);
        float spent = 0;
        const Json& after = line["after"];
        if (after["newPieceAction"] == "buy") {
            const int i = now.index;
            spent = ClothManager::instance->PriceOf(i);
        }
        EXPECT_FLOAT_EQ(now.diamonds, before.diamonds + line["totalPoints"].get<float>() - spent);
        EXPECT_GE(before.rank - now.rank, 10);
        EXPECT_LE(before.rank - now.rank, 19);
        if (win == 1) piece = now.index;
        ASSERT_GE(piece, 0);
        ASSERT_LT(static_cast<std::size_t>(piece), now.progress.size());
        if (win < 3) {
            EXPECT_EQ(now.index, piece) << "one piece fills up win after win";
            EXPECT_FLOAT_EQ(now.progress[static_cast<std::size_t>(piece)], kFilled[win - 1]);
            EXPECT_TRUE(after["newPiece"].is_null());
        } else {
            EXPECT_EQ(after["newPiece"],
                      ClothManager::instance->服装[static_cast<std::size_t>(piece)]->name)
                << "the third win completes it";
            const std::string action = after["newPieceAction"];
            const bool kept = action == "buy" || action == "video";
            EXPECT_FLOAT_EQ(now.progress[static_cast<std::size_t>(piece)], kept ? 100 : 0)
                << action;
            EXPECT_EQ(now.pieces.size(), kept ? 1u : 0u);
        }
        before = now;
    }

    // A second process loses once (the idle bot picks nothing) and stays on its level.
    Launch(1, platform::Options::Bot::Idle, 12);
    scene->Tick(testing_support::kStep);  // the first frame loads the progress
    EXPECT_EQ(LevelManager::instance->level, 3);
    const Json loss = NextMatch();
    ASSERT_FALSE(loss.is_null());
    EXPECT_EQ(loss["result"], "lose");
    const Stored afterLoss = ReadDisk();
    EXPECT_EQ(afterLoss.level, 3);
    EXPECT_FLOAT_EQ(afterLoss.trophies, before.trophies);
    EXPECT_FLOAT_EQ(afterLoss.diamonds, before.diamonds);
    EXPECT_EQ(afterLoss.rank, before.rank);

    // A third reads it all back.
    Launch(0, platform::Options::Bot::Idle, 13);
    testing_support::RunFor(*scene, 0.5f);
    EXPECT_EQ(LevelManager::instance->level, 3);
    EXPECT_FLOAT_EQ(DataManager::instance->奖杯, before.trophies);
    EXPECT_FLOAT_EQ(DataManager::instance->钻石, before.diamonds);
    EXPECT_EQ(DataManager::instance->排名, before.rank);
    EXPECT_EQ(ClothManager::instance->解锁进度, afterLoss.progress);
}
