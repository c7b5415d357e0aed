#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "devtools/AutoplayRun.hpp"
#include "devtools/StateDump.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/meta/ModelContorller.hpp"
#include "game/scene/GameScene.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/AdSlots.hpp"
#include "platform/DataPaths.hpp"
#include "support/Frames.hpp"

namespace {

using Json = nlohmann::json;

// Whole autoplayed runs through the game's own scene: the bot's lines, the taps it
// made, and the state dump at the end.
class AutoplayBotTest : public GameSceneEnvironment {
  protected:
    std::vector<Json> Play(platform::Options::Bot bot, int matches, std::uint64_t seed) {
        options.autoplay = matches;
        options.bot = bot;
        options.ads = false;  // the loop as it plays with no ad ever ready
        testing::internal::CaptureStdout();
        EXPECT_TRUE(Build(options, seed));
        engine::UiRoot& ui = *engine::UiRoot::Main();
        auto click = ui.onButtonTap;
        ui.onButtonTap = [this, click] {
            ++taps;
            if (click) click();
        };
        for (int i = 0; i < 60 * 120 * matches && !AutoplayFinished(*scene); ++i)
            scene->Tick(testing_support::kStep);
        std::istringstream out(testing::internal::GetCapturedStdout());
        EXPECT_TRUE(AutoplayFinished(*scene)) << "the run never ended";
        std::vector<Json> lines;
        for (std::string line; std::getline(out, line);)
            if (!line.empty() && line[0] == '{') lines.push_back(Json::parse(line));
        return lines;
    }

    static int Sum(const Json& marks) {
        int sum = 0;
        for (const Json& m : marks) sum += m.get<int>();
        return sum;
    }

    int taps = 0;
};

}  // namespace

// The theme bot wins, walks on, and each line carries the finish and what it paid: the
// three marks a board, the medal points as their sum, the total as ten times the
// player's run and marks, and one level more after the match.
TEST_F(AutoplayBotTest, TheThemeBotWinsWalksOnAndReportsTheFinish) {
    const std::vector<Json> lines = Play(platform::Options::Bot::Theme, 2, 5);
    ASSERT_EQ(lines.size(), 2u);
    for (const Json& r : lines) {
        SCOPED_TRACE(r.dump());
        EXPECT_EQ(r["result"], "win");
        EXPECT_EQ(r["showdown"], "walk") << "no video is ready, so no attack";
        ASSERT_EQ(r["playerMarks"].size(), 3u);
        ASSERT_EQ(r["rivalMarks"].size(), 3u);
        const int player = r["playerTotal"].get<int>() + Sum(r["playerMarks"]);
        const int rival = r["rivalTotal"].get<int>() + Sum(r["rivalMarks"]);
        EXPECT_GE(player, rival);
        EXPECT_EQ(r["medalPoints"].get<float>(), static_cast<float>(Sum(r["playerMarks"])));
        EXPECT_EQ(r["totalPoints"].get<float>(), 10.0f * static_cast<float>(player));
        EXPECT_EQ(r["after"]["level"], r["level"].get<int>() + 1);
    }
    EXPECT_EQ(lines[1]["level"], lines[0]["after"]["level"]);

    // The dump shows the same line, and the progress store's ten milestone flags.
    const Json dump = Json::parse(StateDumpJson(*scene));
    EXPECT_EQ(dump["lastMatch"], lines.back());
    for (const char* flag : {"Level_Archieved_1", "Level_Archieved_2", "Level_Archieved_3",
                             "Level_Archieved_4", "Level_Archieved_5", "Level_Archieved_10",
                             "ShowAdInt_5", "ShowAdInt_7", "ShowAdInt_10", "ShowAdRv_2"})
        EXPECT_TRUE(dump["DataManager"].contains(flag)) << flag;
}

// The idle bot taps nothing during a match, loses every one and stays on its level; it
// taps only the play button and what the end of a lost match needs to go on.
TEST_F(AutoplayBotTest, TheIdleBotLosesEveryMatchAndStaysOnItsLevel) {
    const std::vector<Json> lines = Play(platform::Options::Bot::Idle, 2, 9);
    ASSERT_EQ(lines.size(), 2u);
    for (const Json& r : lines) {
        SCOPED_TRACE(r.dump());
        EXPECT_EQ(r["result"], "lose");
        EXPECT_TRUE(r["showdown"].is_null());
        EXPECT_EQ(r["after"]["level"], r["level"]);
        for (const Json& gate : r["gates"]) EXPECT_TRUE(gate["player"].is_null());
        EXPECT_EQ(r["totalPoints"].get<float>(), 0.0f) << "no reward after a loss";
    }
    EXPECT_EQ(taps, 2 * 2) << "play and try again, each match";
}

// With a video ready the bot attacks instead of walking on, punch and kick in turn; the
// video pays out at once here.
TEST_F(AutoplayBotTest, WithAVideoReadyTheBotPunchesThenKicks) {
    AdManager::IsInitialized = true;
    AdManager::IsRvFunc = [] { return true; };
    AdManager::ShowRvAction = [](AdManager::Callback reward, AdManager::Callback) {
        if (reward) reward();
    };
    const std::vector<Json> lines = Play(platform::Options::Bot::Theme, 2, 5);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["showdown"], "punch");
    EXPECT_EQ(lines[1]["showdown"], "kick");
    for (const Json& r : lines) EXPECT_EQ(r["after"]["level"], r["level"].get<int>() + 1);
}

// On the rating level a win ends in the rating prompt: the bot answers it and goes on
// past that level instead of waiting for ever.
TEST_F(AutoplayBotTest, TheThemeBotPlaysOnPastTheRatingLevel) {
    const std::vector<Json> lines = Play(platform::Options::Bot::Theme, 5, 5);
    ASSERT_EQ(lines.size(), 5u);
    ASSERT_NE(DataManager::instance, nullptr);
    const int ratingLevel = DataManager::instance->ratingLevel;
    bool crossed = false;
    for (const Json& r : lines) {
        SCOPED_TRACE(r.dump());
        EXPECT_EQ(r["result"], "win");
        EXPECT_EQ(r["after"]["level"], r["level"].get<int>() + 1);
        crossed = crossed || r["level"].get<int>() + 1 == ratingLevel;
    }
    EXPECT_TRUE(crossed) << "the run must cross the rating level " << ratingLevel;
}

// The menu's third visit with a video ready opens the special offer. The bot claims it
// (the idle bot closes it) before the match's line, which names the piece.
TEST_F(AutoplayBotTest, TheBotClaimsTheSpecialOfferAndReportsItsPiece) {
    struct Case {
        platform::Options::Bot bot;
        bool claimed;
    };
    for (const Case& c :
         {Case{platform::Options::Bot::Theme, true}, Case{platform::Options::Bot::Idle, false}}) {
        SCOPED_TRACE(c.claimed ? "theme bot" : "idle bot");
        AdManager::IsInitialized = true;
        AdManager::IsRvFunc = [] { return true; };
        AdManager::ShowRvAction = [](AdManager::Callback reward, AdManager::Callback) {
            if (reward) reward();
        };
        const std::vector<Json> lines = Play(c.bot, 2, 11);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(lines[0]["offer"].is_null()) << "the second visit: not its turn yet";
        const Json& offer = lines[1]["offer"];
        ASSERT_TRUE(offer.is_object()) << lines[1].dump();
        EXPECT_EQ(offer["claimed"], c.claimed);
        const std::string piece = offer["piece"].get<std::string>();
        const auto& pieces = DataManager::instance->部件;
        EXPECT_EQ(std::count(pieces.begin(), pieces.end(), piece), c.claimed ? 1 : 0) << piece;
        scene.reset();
        engine::PopupRegistry::Clear();
        AdSlots::Clear();
    }
}

// Every third time on the menu the bot tries on each unlocked theme in the fitting room
// before playing; the next match's line lists them, and the mannequin keeps the last.
TEST_F(AutoplayBotTest, EveryThirdMenuVisitGoesThroughTheFittingRoom) {
    {
        std::ofstream save(platform::SaveFilePath());
        save << R"({"主题框":["街头","和服"],"部件":["街头_衣物","和服_衣物","和服_配饰"],)"
             << R"("解锁序号":0,"解锁进度":[]})";
    }
    const std::vector<Json> lines = Play(platform::Options::Bot::Theme, 6, 7);
    ASSERT_EQ(lines.size(), 6u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].dump());
        if ((i + 1) % 3 == 0)
            EXPECT_EQ(lines[i]["room"], Json::array({"街头", "和服"}));
        else
            EXPECT_TRUE(lines[i]["room"].is_null());
    }
    ASSERT_NE(ModelContorller::instance, nullptr);
    const auto& worn = ModelContorller::instance->服装;
    EXPECT_TRUE(worn.at("和服_衣物")->ActiveSelf() && worn.at("和服_配饰")->ActiveSelf());
    EXPECT_FALSE(worn.at("街头_衣物")->ActiveSelf());
}

// A wardrobe longer than the room's list: the bot scrolls down to each theme as a player
// would, rather than waiting for ever on a row below the fold.
TEST_F(AutoplayBotTest, TheFittingRoomVisitScrollsToThemesBelowTheFold) {
    const std::vector<std::string> themes = {"街头", "和服", "学生", "休闲", "海滩", "商务",
                                             "朋克", "婚礼", "韩式", "巡礼", "机车", "教师"};
    {
        Json save = {{"主题框", themes},
                     {"部件", Json::array()},
                     {"解锁序号", 0},
                     {"解锁进度", Json::array()}};
        for (const std::string& theme : themes) save["部件"].push_back(theme + "_衣物");
        std::ofstream(platform::SaveFilePath()) << save.dump();
    }
    const std::vector<Json> lines = Play(platform::Options::Bot::Theme, 3, 7);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2]["room"], Json(themes));
}

// With a video ready the bot spins the wheel at the menu before every match, waits for
// the prize to land and reports it on that match's line; three spins in a row hold a
// piece. Turned off, it leaves the wheel alone.
TEST_F(AutoplayBotTest, WithAVideoReadyTheBotSpinsTheWheelBeforeEachMatch) {
    AdManager::IsInitialized = true;
    AdManager::IsRvFunc = [] { return true; };
    AdManager::ShowRvAction = [](AdManager::Callback reward, AdManager::Callback) {
        if (reward) reward();
    };
    const std::vector<Json> lines = Play(platform::Options::Bot::Theme, 3, 5);
    ASSERT_EQ(lines.size(), 3u);
    int pieces = 0;
    for (const Json& r : lines) {
        SCOPED_TRACE(r.dump());
        const Json& wheel = r["wheel"];
        ASSERT_TRUE(wheel.is_object());
        if (wheel["prize"] == "piece") {
            ++pieces;
            ASSERT_TRUE(wheel["piece"].is_string());
            const auto& owned = DataManager::instance->部件;
            EXPECT_NE(std::find(owned.begin(), owned.end(), wheel["piece"]), owned.end());
        } else {
            EXPECT_EQ(wheel["prize"], "diamonds");
            const std::set<int> amounts = {100, 200, 300, 500, 800};
            EXPECT_TRUE(amounts.count(wheel["diamonds"].get<int>()));
        }
        EXPECT_EQ(r["after"]["level"], r["level"].get<int>() + 1);
    }
    EXPECT_GE(pieces, 1);

    options.botWheel = false;
    for (const Json& r : Play(platform::Options::Bot::Theme, 1, 5))
        EXPECT_TRUE(r["wheel"].is_null()) << r.dump();
}
