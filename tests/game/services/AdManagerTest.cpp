/*
 * Puts lambdas into the static slots of the ad facade, makes requests and checks which lambdas
 * ran, in what order, and what was logged or reported. Banner and rewarded video requests pass a
 * guard that needs IsInitialized; interstitials and the readiness queries go straight to their
 * slots. The slots are static and many of the lambdas capture locals by reference, so a test
 * relies on starting with empty slots and on nothing calling them after it ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/RecordingAnalytics.hpp"

namespace {

constexpr float kStep = 1.0f / 60.0f;

class AdManagerTest : public GameTestEnvironment {
  protected:
    // No test hands this to the facade; the counted interstitial test reads from it the reports
    // made during a call.
    RecordingAnalytics analytics;
};

// One guarded request: the slot it runs and how to make it.
struct Guarded {
    const char* name;
    // Takes nullptr too, which empties the slot again.
    std::function<void(std::function<void()>)> registerSlot;
    std::function<void()> request;
};

// Each entry pairs a slot with the request that should run it, so one loop can put all the guarded
// kinds through the same steps.
const std::vector<Guarded>& GuardedRequests() {
    static const std::vector<Guarded> requests = {
        {"ShowBanner", [](auto f) { AdManager::ShowBannerAction = f; },
         [] { AdManager::ShowBanner(); }},
        {"HideBanner", [](auto f) { AdManager::HideBannerAction = f; },
         [] { AdManager::HideBanner(); }},
        {"ShowMediumBanner", [](auto f) { AdManager::ShowMediumBannerAction = f; },
         [] { AdManager::ShowMediumBanner(); }},
        {"HideMediumBanner", [](auto f) { AdManager::HideMediumBannerAction = f; },
         [] { AdManager::HideMediumBanner(); }},
        {"ShowRv",
         [](auto f) {
             // This slot takes two callbacks, so f has to be wrapped. Wrapping an empty f would
             // make a slot that looks filled and throws std::bad_function_call when run, hence the
             // clearing first and the wrapper only for a real f.
             AdManager::ShowRvAction = nullptr;
             if (f)
                 AdManager::ShowRvAction = [f](AdManager::Callback, AdManager::Callback) { f(); };
         },
         [] { AdManager::ShowRv([] {}, [] {}); }},
    };
    return requests;
}

}  // namespace

TEST_F(AdManagerTest, GuardedRequestsOnlyLogBeforeInitialization) {
    for (const auto& r : GuardedRequests()) {
        SCOPED_TRACE(r.name);
        int runs = 0;
        // Set back on each pass, because the pass before left it true.
        AdManager::IsInitialized = false;
        r.registerSlot([&] { ++runs; });
        // Clearing here makes the count of 1 belong to this kind's first request. The same count
        // at the end then shows that neither later request logged.
        log.clear();
        r.request();
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(CountLogged("Sdk Init fail!"), 1);

        AdManager::IsInitialized = true;
        r.request();
        EXPECT_EQ(runs, 1);

        r.registerSlot(nullptr);
        r.request();  // initialized, but the adapter left this kind out
        EXPECT_EQ(CountLogged("Sdk Init fail!"), 1);
    }
}

TEST_F(AdManagerTest, RewardedVideoPassesBothCallbacksOnlyOnceInitialized) {
    int rewards = 0, notReady = 0;
    // Runs both callbacks, so one request that gets through the guard leaves each counter at 1.
    AdManager::ShowRvAction = [](AdManager::Callback reward, AdManager::Callback missing) {
        if (reward) reward();
        if (missing) missing();
    };
    AdManager::ShowRv([&] { ++rewards; }, [&] { ++notReady; });
    EXPECT_EQ(rewards + notReady, 0) << "before initialization no callback runs";
    AdManager::IsInitialized = true;
    AdManager::ShowRv([&] { ++rewards; }, [&] { ++notReady; });
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(notReady, 1);
}

TEST_F(AdManagerTest, InterstitialsAndReadinessUseTheirSlotsWithoutTheGuard) {
    int done = 0;
    // IsInitialized is false and the slots are empty here. The callback is dropped, not run, so a
    // caller cannot count on it to carry on.
    AdManager::ShowInterstitial([&] { ++done; });
    AdManager::ShowInterstitialGameOver([&] { ++done; });
    EXPECT_EQ(done, 0) << "an empty slot runs no callback";
    EXPECT_FALSE(AdManager::IsInterstitialReady());
    EXPECT_FALSE(AdManager::IsInterstitialReadyGameOver());
    EXPECT_FALSE(AdManager::IsRvReady());
    EXPECT_EQ(CountLogged("Sdk Init fail!"), 0);

    std::vector<std::string> shown;
    AdManager::ShowInterstitialAction = [&](AdManager::Callback c) {
        shown.push_back("regular");
        c();
    };
    AdManager::ShowInterstitialActionGameOver = [&](AdManager::Callback c) {
        shown.push_back("game over");
        c();
    };
    // The two interstitial queries get opposite answers, so one that read the other's slot would
    // fail.
    AdManager::IsInterstitialFunc = [] { return true; };
    AdManager::IsGameOverInterstitialFunc = [] { return false; };
    AdManager::IsRvFunc = [] { return true; };
    AdManager::ShowInterstitial([&] { ++done; });
    AdManager::ShowInterstitialGameOver([&] { ++done; });
    EXPECT_EQ(shown, (std::vector<std::string>{"regular", "game over"}));
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(AdManager::IsInterstitialReady());
    EXPECT_FALSE(AdManager::IsInterstitialReadyGameOver());
    EXPECT_TRUE(AdManager::IsRvReady());
    EXPECT_FALSE(AdManager::IsInitialized) << "none of these needs initialization";
}

TEST_F(AdManagerTest, CountedInterstitialReportsCountsMutesThenShows) {
    engine::Scene scene;
    auto& data = scene.CreateObject("DataManager").AddComponent<DataManager>();
    // Comes back below as the "count : 7" parameter: the report carries the level count, not the
    // ad count.
    data.LevelStart = 7;
    std::vector<std::string> steps;
    // The mute handler, the slots and the caller's hook write to one list, which is how their
    // order is checked.
    AdManager::MuteHandler = [&](bool mute) { steps.push_back(mute ? "mute" : "unmute"); };
    AdManager::ShowInterstitialAction = [&](AdManager::Callback c) {
        steps.push_back("regular");
        c();
    };
    AdManager::ShowInterstitialActionGameOver = [&](AdManager::Callback c) {
        steps.push_back("game over");
        c();
    };

    struct Case {
        int countBefore;
        int countAfter;
        std::vector<std::string> events;
    };
    // The second event is named after the raised count: 4 becomes 5 and adds show_ad_int_5, while
    // 3 becomes 4 and adds nothing. Among these cases only 1, 5 and 10 have one.
    const Case cases[] = {
        {0, 1, {"Show Ad Int", "show_ad_int_1"}},
        {1, 2, {"Show Ad Int"}},
        {3, 4, {"Show Ad Int"}},
        {4, 5, {"Show Ad Int", "show_ad_int_5"}},
        {5, 6, {"Show Ad Int"}},
        {9, 10, {"Show Ad Int", "show_ad_int_10"}},
        // A stored count at the top of the range stays there.
        {2147483647, 2147483647, {"Show Ad Int"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.countBefore);
        for (const auto placement :
             {AdManager::Placement::Regular, AdManager::Placement::GameOver}) {
            // Written again for each placement, since the call before has already raised it.
            data.ShowIntCount = c.countBefore;
            analytics.attribution.clear();
            steps.clear();
            int done = 0;
            AdManager::ShowCountedInterstitial(
                placement, [&] { ++done; }, [&] { steps.push_back("before show"); });
            EXPECT_EQ(data.ShowIntCount, c.countAfter);
            EXPECT_EQ(analytics.Names(), c.events);
            EXPECT_EQ(analytics.attribution.front().parameters.at("Show Ad Int"), "count : 7");
            if (c.events.size() == 2) {
                EXPECT_EQ(analytics.attribution.back().parameters.at(c.events[1]), "");
            }
            const char* shown =
                placement == AdManager::Placement::Regular ? "regular" : "game over";
            // Sound is muted before the caller's hook runs, and the ad comes last. The exact match
            // also means that no "unmute" was recorded.
            EXPECT_EQ(steps, (std::vector<std::string>{"mute", "before show", shown}));
            EXPECT_EQ(done, 1);
        }
    }
}

TEST_F(AdManagerTest, ASecondFacadeRemovesItsOwnObject) {
    engine::Scene scene;
    scene.CreateObject("AdManager").AddComponent<AdManager>();
    scene.CreateObject("AdManager copy").AddComponent<AdManager>();
    // The copy is looked for only after a frame has run; the differing names tell which of the two
    // objects stayed.
    scene.Tick(kStep);
    EXPECT_NE(scene.Find("AdManager"), nullptr);
    EXPECT_EQ(scene.Find("AdManager copy"), nullptr);
}
