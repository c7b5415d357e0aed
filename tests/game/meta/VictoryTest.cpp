/*
 * Drives the end-of-match popups in a running scene and checks what they pay, spend, report and
 * leave on screen. The tests seed the shared score, player data or outfit state first, then open a
 * popup through UIManager and run frames until its controls can be used. Actions go through Tap,
 * which respects a button's interactable flag, or straight to the popup's method to reach its own
 * checks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/SoundManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/View.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/meta/Defeat.hpp"
#include "game/meta/LeaderBoard.hpp"
#include "game/meta/MetaScene.hpp"
#include "game/meta/NewUnlocked.hpp"
#include "game/meta/Victory.hpp"
#include "game/services/AdSlots.hpp"

using namespace engine;

namespace {

class VictoryTest : public MetaScene {
  protected:
    // The score is written before ShowV because the popup takes its reward as it opens, and later
    // changes to Score() do not reach it. The three seconds of frames bring it to the point where
    // a claim can be tapped.
    Victory& Open(float medal, float total) {
        Score().奖牌分 = medal;
        Score().总分 = total;
        UIManager::instance->ShowV();
        Run(3.0f);
        Victory* v = Find<Victory>();
        EXPECT_NE(v, nullptr);
        return *v;
    }
    std::vector<std::string> Events() const { return analytics.Names(); }
    // Value of the first parameter of event i, whatever its key. The at() call throws when there
    // are fewer events, so callers assert on Events() first.
    std::string ValueOf(std::size_t i) const {
        return analytics.attribution.at(i).parameters.begin()->second;
    }
};

}  // namespace

// Trophies are paid by the claim and once more by the leaderboard, diamonds only by the claim. The
// plain claim gives 120 + 120 = 240 trophies and 50 diamonds. The video doubles the claim but not
// the board's share: 2 * 120 + 120 = 360 trophies and 2 * 50 = 100 diamonds.
TEST_F(VictoryTest, ClaimsPayOnceOrTwiceAndTheBoardAddsTheMedalPointsAgain) {
    struct Case {
        bool video;
        float trophies;  // stored after the board opened
        float diamonds;
    };
    // Medal points 120 and total points 50 (the payout is medal points as trophies and
    // total points as diamonds).
    for (const Case& c : {Case{false, 240, 50}, Case{true, 360, 100}}) {
        SCOPED_TRACE(c.video ? "video claim" : "plain claim");
        Data().奖杯 = 0;
        Data().钻石 = 0;
        if (c.video) VideoReady();
        Victory& v = Open(120, 50);
        EXPECT_EQ(v.奖杯->text, "120");
        EXPECT_EQ(v.钻石->text, "50");
        EXPECT_EQ(v.rvButton->interactable, c.video);
        ASSERT_TRUE(Tap(c.video ? v.rvButton : v.claimButton));
        Run(0.5f);
        EXPECT_FLOAT_EQ(Data().钻石, c.diamonds);
        EXPECT_FLOAT_EQ(Data().奖杯, c.trophies);
        EXPECT_NE(Showing("Rank"), nullptr);
        EXPECT_EQ(Showing("Victory"), nullptr) << "the victory popup closes after a claim";
        EXPECT_FALSE(SoundManager::Instance().IsMuted());
        Showing("Rank")->Close();
        Run(0.5f);
        AdSlots::Clear();
    }
}

// The doubled claim follows the video's readiness while the popup is up: usable once a
// video has loaded, and not once none is ready any more. Pressed without one, it only
// reports the press.
TEST_F(VictoryTest, TheDoubledClaimIsUsableExactlyWhileAVideoIsReady) {
    Data().LevelStart = 7;
    bool ready = false;
    AdManager::IsInitialized = true;
    // Captured by reference, so flipping the local changes what the popup sees on its next frames.
    AdManager::IsRvFunc = [&ready] { return ready; };
    int shown = 0;
    AdManager::ShowRvAction = [&shown](AdManager::Callback reward, AdManager::Callback) {
        ++shown;
        if (reward) reward();
    };
    Victory& v = Open(30, 20);
    EXPECT_FALSE(v.rvButton->interactable) << "no video yet";
    EXPECT_FALSE(Tap(v.rvButton));
    analytics.attribution.clear();
    // Called directly because a tap on the disabled button does nothing. The press is reported
    // with LevelStart as its count, but no ad is shown and nothing is paid.
    v.RvClaim();
    ASSERT_EQ(Events(), (std::vector<std::string>{"Rv Button"}));
    EXPECT_EQ(ValueOf(0), "count : 7,type:dc");
    EXPECT_EQ(shown, 0);
    EXPECT_FLOAT_EQ(Data().奖杯, 0);
    EXPECT_EQ(Showing("Rank"), nullptr);

    // One loads, then goes again before it is used, then another loads.
    for (bool loaded : {true, false, true}) {
        ready = loaded;
        Run(0.1f);
        EXPECT_EQ(v.rvButton->interactable, loaded) << (loaded ? "loaded" : "gone");
    }
    analytics.attribution.clear();
    ASSERT_TRUE(Tap(v.rvButton));
    Run(0.5f);
    ASSERT_EQ(Events(), (std::vector<std::string>{"Rv Button", "Show Ad Rv"}));
    EXPECT_EQ(ValueOf(1), "count : 7,type:dc");
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(Data().奖杯, 60 + 30) << "doubled, and the board's share";
    EXPECT_NE(Showing("Rank"), nullptr);
}

// Score() is overwritten after opening, so a 999 in either balance would mean the claim read the
// live score. No frames run after Claim, so the trophies stand at 40, before the leaderboard adds
// its share.
TEST_F(VictoryTest, TheMatchRewardIsTakenWhenThePopupOpens) {
    Victory& v = Open(40, 25);
    Score().奖牌分 = 999;
    Score().总分 = 999;
    v.Claim();
    EXPECT_FLOAT_EQ(Data().钻石, 25);
    EXPECT_FLOAT_EQ(Data().奖杯, 40);
}

TEST_F(VictoryTest, TryingAgainKeepsTheLevelAndReturnsToTheMenu) {
    LevelManager::instance->level = 2;
    // Sets the screens as they are during a match, game shown and menu hidden, so that the checks
    // at the end prove a change.
    UIManager::instance->ShowG();
    UIManager::instance->MainMenu->Hide();
    UIManager::instance->ShowDefeat();
    Run(0.5f);
    ASSERT_NE(Find<Defeat>(), nullptr);
    ASSERT_TRUE(Tap(Find<Defeat>()->tryAgain));
    Run(0.5f);
    EXPECT_EQ(LevelManager::instance->level, 2);
    EXPECT_TRUE(UIManager::instance->MainMenu->IsShown());
    EXPECT_FALSE(UIManager::instance->Game->IsShown());
    EXPECT_EQ(Showing("Defeat"), nullptr);
}

namespace {

class NewPieceTest : public MetaScene {
  protected:
    // Brings piece 3 to completion so that its popup opens.
    NewUnlocked& Complete(float price) {
        // Progress is left at 99, and opening the victory popup finishes the piece, which brings
        // up NewUnlocked.
        Cloth().当前解锁服装序号 = 3;
        Cloth().解锁进度[3] = 99;
        Cloth().解锁金钱[3] = price;
        UIManager::instance->ShowV();
        Run(2.0f);
        NewUnlocked* n = Find<NewUnlocked>();
        EXPECT_NE(n, nullptr);
        return *n;
    }
    std::string Key() const { return Cloth().服装[3]->name; }
    bool Taken() const {
        return std::find(Data().部件.begin(), Data().部件.end(), Key()) != Data().部件.end();
    }
};

}  // namespace

TEST_F(NewPieceTest, BuyingNeedsThePriceAndSpendsIt) {
    struct Case {
        float diamonds;
        bool canBuy;
        float left;
    };
    // Exactly the price is enough and leaves 1500 - 1500 = 0, one diamond less is refused and
    // stays at 1499, and 4000 leaves 2500.
    for (const Case& c : {Case{1500, true, 0}, Case{1499, false, 1499}, Case{4000, true, 2500}}) {
        SCOPED_TRACE(c.diamonds);
        Data().钻石 = c.diamonds;
        Data().部件.clear();
        NewUnlocked& n = Complete(1500);
        EXPECT_EQ(n.money->text, "1500");
        EXPECT_EQ(n.buy->interactable, c.canBuy);
        EXPECT_EQ(Tap(n.buy), c.canBuy);
        if (!c.canBuy) {
            EXPECT_FALSE(n.Diamond());
        }
        Run(0.5f);
        EXPECT_FLOAT_EQ(Data().钻石, c.left);
        EXPECT_EQ(Taken(), c.canBuy);
        if (c.canBuy) {
            EXPECT_EQ(Showing("NewUnlocked"), nullptr);
            // The expected key is the piece's name up to its first underscore; without one, find
            // gives npos and substr keeps the whole name.
            EXPECT_EQ(Data().主题框.back(), Key().substr(0, Key().find('_')));
            EXPECT_TRUE(Cloth().红色.at(Key().substr(0, Key().find('_'))));
        }
        // All cases share one scene, so both popups are closed before the next. Frames run after
        // each close before Showing is asked again.
        for (const char* name : {"NewUnlocked", "Victory"})
            while (Popup* p = Showing(name)) {
                p->Close();
                Run(0.3f);
            }
    }
}

TEST_F(NewPieceTest, AnUnpricedPieceCostsTheDefault) {
    Data().钻石 = 1500;
    // A stored price of 0 makes the popup fall back to 1500. The balance matches that exactly, so
    // buying leaves 0.
    NewUnlocked& n = Complete(0);
    EXPECT_EQ(n.money->text, "1500");
    EXPECT_TRUE(n.buy->interactable);
    EXPECT_TRUE(n.Diamond());
    EXPECT_FLOAT_EQ(Data().钻石, 0);
}

TEST_F(NewPieceTest, TheVideoGivesThePieceForFreeAndWithoutOneOnlyThePressIsReported) {
    Data().LevelStart = 12;
    NewUnlocked& n = Complete(1500);
    EXPECT_FALSE(n.rvButton->interactable);
    analytics.attribution.clear();
    n.Free();
    ASSERT_EQ(analytics.Names(), (std::vector<std::string>{"Rv Button"}));
    EXPECT_EQ(analytics.attribution[0].parameters.at("Rv Button"), "count : 12,type:cc");
    EXPECT_FALSE(Taken());

    // The same call now finds a video, so a second event follows the press and the piece is taken
    // although the balance is 0 and the price 1500.
    VideoReady();
    analytics.attribution.clear();
    n.Free();
    Run(0.5f);
    ASSERT_EQ(analytics.Names(), (std::vector<std::string>{"Rv Button", "Show Ad Rv"}));
    EXPECT_EQ(analytics.attribution[1].parameters.at("Show Ad Rv"), "count : 12,type:cc");
    EXPECT_TRUE(Taken());
    EXPECT_FLOAT_EQ(Data().钻石, 0) << "free";
    EXPECT_EQ(Showing("NewUnlocked"), nullptr);
    EXPECT_FALSE(SoundManager::Instance().IsMuted());
}

// The free take follows the video's readiness while the popup is up.
TEST_F(NewPieceTest, GetItFreeIsUsableExactlyWhileAVideoIsReady) {
    bool ready = false;
    AdManager::IsInitialized = true;
    AdManager::IsRvFunc = [&ready] { return ready; };
    AdManager::ShowRvAction = [](AdManager::Callback reward, AdManager::Callback) {
        if (reward) reward();
    };
    NewUnlocked& n = Complete(1500);
    for (bool loaded : {false, true, false, true}) {
        ready = loaded;
        Run(0.1f);
        EXPECT_EQ(n.rvButton->interactable, loaded) << (loaded ? "loaded" : "gone");
    }
    ASSERT_TRUE(Tap(n.rvButton));
    Run(0.5f);
    EXPECT_TRUE(Taken());
}

TEST_F(NewPieceTest, LettingItGoMakesThePieceUntouchedAgain) {
    NewUnlocked& n = Complete(1500);
    ASSERT_TRUE(Tap(n.decline));
    Run(0.5f);
    // Complete had brought this count to its end, so 0 here shows a reset.
    EXPECT_EQ(Cloth().解锁进度[3], 0);
    EXPECT_FALSE(Taken());
    EXPECT_EQ(Showing("NewUnlocked"), nullptr);
}
