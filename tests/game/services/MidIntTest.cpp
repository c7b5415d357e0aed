/*
 * Walks a tagged runner through a MidInt trigger and checks when an interstitial is shown. Level,
 * frequency and running count are set directly on the DataManager and LevelManager components, and
 * the AdManager slots are replaced by lambdas that record what was asked and hold the ad's
 * callback. An ad stays open until the test calls Close, which lets a test look at the paused and
 * muted run in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/MidInt.hpp"
#include "game/services/RecordingAnalytics.hpp"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// A runway with one mid-run trigger and a runner that can walk through it. The store and
// the director only hold values: their first frames are kept from running.
class MidIntTest : public GameTestEnvironment {
  protected:
    void SetUp() override {
        GameTestEnvironment::SetUp();
        engine::Scene::BuildScope build(scene);
        data = &scene.CreateObject("DataManager").AddComponent<DataManager>();
        data->SetEnabled(false);
        levels = &scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        levels->SetEnabled(false);
        auto& trigger = scene.CreateObject("MidInt");
        trigger.AddComponent<engine::BoxCollider>().isTrigger = true;
        trigger.AddComponent<MidInt>();
        runner = &scene.CreateObject("Player");
        runner->tag = "Player";
        runner->AddComponent<engine::BoxCollider>();
        // Starts well away from the trigger, so that nothing overlaps until a test calls Pass.
        runner->transform.SetPosition({0, 0, 100});

        AdManager::IsInterstitialFunc = [this] {
            // Records the time scale at the moment of the question, which shows whether the run
            // was stopped before or after asking. An empty list means the trigger never got as far
            // as asking.
            scaleWhenAsked.push_back(engine::Time::TimeScale());
            return ready;
        };
        AdManager::ShowInterstitialAction = [this](AdManager::Callback c) {
            pending = std::move(c);
            ++shown;
        };
        AdManager::MuteHandler = [this](bool mute) { muted = mute; };
    }

    // The runner walks into the trigger and out again.
    void Pass() {
        // One frame inside and one outside. The second frame ends the overlap, so the next Pass
        // counts as a new entry.
        runner->transform.SetPosition({0, 0, 0});
        scene.Tick(kStep);
        runner->transform.SetPosition({0, 0, 100});
        scene.Tick(kStep);
    }
    // The shown ad closes.
    void Close() {
        ASSERT_TRUE(pending);
        // The callback is moved out and `pending` emptied before the call, so an ad shown from
        // inside the callback would not be wiped afterwards.
        auto c = std::move(pending);
        pending = nullptr;
        c();
    }

    RecordingAnalytics analytics;
    engine::Scene scene;
    DataManager* data = nullptr;
    LevelManager* levels = nullptr;
    engine::GameObject* runner = nullptr;
    bool ready = true;
    bool muted = false;
    int shown = 0;
    AdManager::Callback pending;
    std::vector<float> scaleWhenAsked;
};

}  // namespace

TEST_F(MidIntTest, BelowTheStartLevelNothingIsEvenCounted) {
    data->midInterStartLevel = 2;
    levels->level = 1;
    Pass();
    EXPECT_EQ(data->currentFre, 0);
    EXPECT_TRUE(scaleWhenAsked.empty());
    EXPECT_TRUE(analytics.attribution.empty());
}

TEST_F(MidIntTest, EveryNthEligibleTriggerShowsOneAndTheCountRestarts) {
    struct Case {
        int frequency;
        std::vector<int> shownAfterPass;  // cumulative ads after each of six passes
    };
    // With frequency 3, passes one and two only count, pass three shows an ad and the count
    // restarts, so the second ad comes on pass six. Frequencies of 1, 0 and below all show on each
    // pass. The last value is the smallest int, written as a subtraction because 2147483648
    // doesn't fit an int literal.
    const Case cases[] = {
        {3, {0, 0, 1, 1, 1, 2}},
        {2, {0, 1, 1, 2, 2, 3}},
        {1, {1, 2, 3, 4, 5, 6}},
        {0, {1, 2, 3, 4, 5, 6}},
        // The remote settings may send any int.
        {-2147483647 - 1, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frequency " << c.frequency);
        data->midInterFrequency = c.frequency;
        // The cases share one scene, so the count and both ad totals go back to 0 before each.
        data->currentFre = 0;
        data->ShowIntCount = 0;
        shown = 0;
        for (std::size_t pass = 0; pass < c.shownAfterPass.size(); ++pass) {
            Pass();
            EXPECT_EQ(shown, c.shownAfterPass[pass]) << "pass " << pass;
            // Set only on a pass that showed an ad. Closing it here lets time run again before the
            // next pass.
            if (pending) {
                EXPECT_EQ(scene.timeScale, 0.0f) << "the run waits for the ad";
                EXPECT_TRUE(muted);
                Close();
                EXPECT_EQ(data->currentFre, 0);
                EXPECT_EQ(scene.timeScale, 1.0f);
                EXPECT_FALSE(muted);
            }
        }
        EXPECT_EQ(data->ShowIntCount, c.shownAfterPass.back());
    }
}

TEST_F(MidIntTest, AFrequencyAtTheTopOfTheRangeCountsUpToItWithoutOverflow) {
    // The frequency is the largest int and the count starts two below it. The first pass brings it
    // to one below; the second is due and shows the ad, with no step beyond the int range.
    data->midInterFrequency = 2147483647;
    data->currentFre = 2147483645;
    Pass();
    EXPECT_EQ(data->currentFre, 2147483646);
    EXPECT_EQ(shown, 0);
    Pass();
    EXPECT_EQ(shown, 1);
    Close();
    EXPECT_EQ(data->currentFre, 0);
}

TEST_F(MidIntTest, CountsOnlyUntilTheFrequencyIsReached) {
    data->midInterFrequency = 3;
    Pass();
    EXPECT_EQ(data->currentFre, 1);
    Pass();
    EXPECT_EQ(data->currentFre, 2);
    EXPECT_EQ(shown, 0);
    Pass();
    EXPECT_EQ(shown, 1);
    // The list is exact, so it also proves that the two passes which only counted reported
    // nothing.
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"Show Ad Int", "show_ad_int_1"}));
    Close();
    EXPECT_EQ(data->currentFre, 0);
}

TEST_F(MidIntTest, NoAdReadyPausesForNoTimeAndCountsNothing) {
    ready = false;
    data->midInterFrequency = 2;
    // One pass already counted out of two, so this pass is due and the only thing in the way is
    // the missing ad.
    data->currentFre = 1;
    data->ShowIntCount = 4;
    Pass();
    EXPECT_EQ(scaleWhenAsked, (std::vector<float>{0.0f})) << "the run stops before asking";
    EXPECT_EQ(scene.timeScale, 1.0f);
    EXPECT_EQ(data->currentFre, 1) << "the next trigger tries again";
    EXPECT_EQ(data->ShowIntCount, 4);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(analytics.attribution.empty());
    EXPECT_FALSE(muted);

    ready = true;
    // The count was kept at 1, so the very next pass is due again and doesn't have to wait for two
    // more.
    Pass();
    EXPECT_EQ(shown, 1);
}

TEST_F(MidIntTest, OnlyThePlayerSetsItOff) {
    // The collider and the path stay the same and only the tag differs, so the tag alone decides.
    runner->tag = "Npc";
    Pass();
    EXPECT_TRUE(scaleWhenAsked.empty());
    EXPECT_EQ(shown, 0);
}
