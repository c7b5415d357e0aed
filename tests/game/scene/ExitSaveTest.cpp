// The game's exit saves what the player saw credited. A won match still waiting for its
// claim is paid as the plain claim pays it: the medal points twice (the claim's and the
// leaderboard's), the total points as diamonds, one level up. A lost match changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "devtools/AutoplayRun.hpp"
#include "engine/core/Scene.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/match/EndAction.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/match/Skip.hpp"
#include "game/meta/Defeat.hpp"
#include "game/meta/LeaderBoard.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/meta/Spin.hpp"
#include "game/meta/Victory.hpp"
#include "game/scene/GameScene.hpp"
#include "platform/DataPaths.hpp"
#include "platform/PreferenceStore.hpp"

namespace {

// What a new process would read back.
struct Stored {
    int level = 0;
    float trophies = 0;
    float diamonds = 0;
    int rank = 0;
};

Stored ReadStored() {
    platform::PreferenceStore prefs;
    prefs.Load(platform::PrefsPath());
    return {prefs.GetInt("Level"), prefs.GetFloat("奖杯"), prefs.GetFloat("钻石"),
            prefs.GetInt("排名")};
}

template <class T>
bool Shown(engine::Scene& scene) {
    const T* c = scene.FindObjectOfType<T>();
    return c && c->gameObject().ActiveInHierarchy();
}

class ExitSaveTest : public GameSceneEnvironment {
  protected:
    // A fresh player with a little already stored, so that nothing passes by starting
    // from zero. The scene of the case before goes first: its teardown must not write
    // over what is seeded.
    void SeedStore() {
        scene.reset();
        auto& prefs = platform::PreferenceStore::Global();
        prefs.SetInt("Level", 2);
        prefs.SetFloat("奖杯", 40);
        prefs.SetFloat("钻石", 700);
        prefs.SetInt("排名", 5000);
        prefs.SetInt("roll", 0);  // no outfit piece forced on the wheel
        ASSERT_TRUE(prefs.Save());
    }

    // One autoplayed match (seed 7: the theme bot wins, the idle bot loses), without ads
    // so that the bot's claim is the plain one. Ticks until `stop` holds; false when it
    // never did.
    bool PlayUntil(platform::Options::Bot bot, const std::function<bool()>& stop) {
        platform::Options with;
        with.autoplay = 1;
        with.bot = bot;
        with.ads = false;
        testing::internal::CaptureStdout();
        const bool built = Build(with, 7);
        bool reached = false;
        for (int i = 0; built && i < 60 * 120 && !reached; ++i) {
            scene->Tick(testing_support::kStep);
            reached = stop();
        }
        report_ = testing::internal::GetCapturedStdout();
        return reached;
    }

    std::string report_;
};

}  // namespace

TEST_F(ExitSaveTest, AWinNotYetContinuedIsStoredAsAPlainClaimWhereverTheExitComes) {
    SeedStore();
    const Stored before = ReadStored();

    // The whole match played to the menu: the reference the exits must meet.
    ASSERT_TRUE(
        PlayUntil(platform::Options::Bot::Theme, [&] { return AutoplayFinished(*scene); }));
    const nlohmann::json match = nlohmann::json::parse(report_.substr(0, report_.find('\n')));
    ASSERT_EQ(match["result"], "win");
    const float medal = match["medalPoints"].get<float>();
    const float total = match["totalPoints"].get<float>();
    ASSERT_GT(medal, 0);
    ASSERT_GT(total, 0);
    const Stored played = ReadStored();
    ASSERT_EQ(played.level, before.level + 1);
    ASSERT_FLOAT_EQ(played.trophies, before.trophies + 2 * medal);
    ASSERT_FLOAT_EQ(played.diamonds, before.diamonds + total);

    struct Case {
        const char* where;
        std::function<bool()> reached;
    };
    const Case cases[] = {
        {"the showdown panel", [&] { return Shown<EndAction>(*scene); }},
        {"the skip popup", [&] { return Shown<Skip>(*scene); }},
        {"the victory popup's bar filling",
         [&] {
             const Victory* v = scene->FindObjectOfType<Victory>();
             return v && v->B1 && !v->B1->ActiveSelf();
         }},
        {"the victory popup's claim offered",
         [&, filled = false]() mutable {
             const Victory* v = scene->FindObjectOfType<Victory>();
             if (!v || !v->B1) return false;
             // Its controls show once the bar has filled, not before the popup began.
             if (!v->B1->ActiveSelf()) filled = true;
             return filled && v->B1->ActiveSelf();
         }},
        {"the leaderboard", [&] { return Shown<LeaderBoard>(*scene); }},
        {"the menu after the continue", [&] { return AutoplayFinished(*scene); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        SeedStore();
        ASSERT_TRUE(PlayUntil(platform::Options::Bot::Theme, c.reached));
        ASSERT_TRUE(GameSceneSaveProgress(*scene));
        const Stored exited = ReadStored();
        EXPECT_EQ(exited.level, before.level + 1);
        EXPECT_FLOAT_EQ(exited.trophies, before.trophies + 2 * medal);
        EXPECT_FLOAT_EQ(exited.diamonds, before.diamonds + total);
        EXPECT_GE(before.rank - exited.rank, 10) << "the leaderboard's climb";
        EXPECT_LE(before.rank - exited.rank, 19);
        // A second exit step pays nothing more.
        ASSERT_TRUE(GameSceneSaveProgress(*scene));
        const Stored again = ReadStored();
        EXPECT_EQ(again.level, exited.level);
        EXPECT_FLOAT_EQ(again.trophies, exited.trophies);
        EXPECT_FLOAT_EQ(again.diamonds, exited.diamonds);
    }
}

TEST_F(ExitSaveTest, ALostMatchStoresNothingNewWhereverTheExitComes) {
    const struct {
        const char* where;
        std::function<bool()> reached;
    } cases[] = {
        {"the finish, before the outcome",
         [&] { return ScoreManager::instance && !ScoreManager::instance->pScoreBorad.empty(); }},
        {"the defeat popup", [&] { return Shown<Defeat>(*scene); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        SeedStore();
        const Stored before = ReadStored();
        ASSERT_TRUE(PlayUntil(platform::Options::Bot::Idle, c.reached));
        ASSERT_TRUE(GameSceneSaveProgress(*scene));
        const Stored exited = ReadStored();
        EXPECT_EQ(exited.level, before.level);
        EXPECT_FLOAT_EQ(exited.trophies, before.trophies);
        EXPECT_FLOAT_EQ(exited.diamonds, before.diamonds);
        EXPECT_EQ(exited.rank, before.rank);
    }
}

// The wheel's diamonds are the player's from the moment the wheel is turned: an exit
// while it turns, while the prize flies or counts up, stores the whole prize; and the
// count-up saves on its own once done (a closed browser tab runs no exit).
TEST_F(ExitSaveTest, TheWheelsDiamondsAreStoredWhereverTheExitComes) {
    const struct {
        const char* where;
        float seconds;  // after the roll
        bool exitStep;
    } cases[] = {
        {"the wheel turning", 1.0f, true},
        {"the prize counting up", 0.0f, true},
        {"the count-up done, no exit", 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        SeedStore();
        const Stored before = ReadStored();
        ASSERT_TRUE(Build({}, 3));
        Run(4.0f);  // past the loading screen
        MainMenu* menu = scene->FindObjectOfType<MainMenu>();
        ASSERT_NE(menu, nullptr);
        menu->Spin();
        Run(0.5f);
        Spin* wheel = scene->FindObjectOfType<Spin>();
        ASSERT_NE(wheel, nullptr);
        wheel->Roll(6);  // 800 diamonds
        if (c.seconds > 0) {
            Run(c.seconds);
            ASSERT_TRUE(wheel->PrizeUndelivered());
        } else {
            for (int i = 0; i < 60 * 30 && !menu->PrizeOnItsWay(); ++i)
                scene->Tick(testing_support::kStep);
            ASSERT_TRUE(menu->PrizeOnItsWay());
            if (c.exitStep) {
                Run(1.2f);  // some of it counted
            } else {
                for (int i = 0; i < 60 * 30 && menu->PrizeOnItsWay(); ++i)
                    scene->Tick(testing_support::kStep);
                Run(0.5f);
            }
        }
        if (c.exitStep) {
            ASSERT_TRUE(GameSceneSaveProgress(*scene));
        }
        EXPECT_FLOAT_EQ(ReadStored().diamonds, before.diamonds + 800);
        EXPECT_FLOAT_EQ(DataManager::instance->钻石, before.diamonds + 800) << "paid once";
    }
}
