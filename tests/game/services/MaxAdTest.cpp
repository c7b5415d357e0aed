/*
 * Drives the MaxAd adapter from both sides: the tests call the AdManager slots as the game would,
 * and raise the network's events on a scripted network that records each call as a string. The
 * adapter starts the network on its first frame and fills the slots once the network reports that
 * it is up, so a test has to build, tick and raise that event before it uses a slot. Retries are
 * measured by ticking the scene in fixed steps. The mute state, the time scale and the recorded
 * calls show what the adapter did.
 */
#include "game/services/MaxAd.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/AdSlots.hpp"
#include "support/ScriptedAdNetwork.hpp"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The adapter on a scripted network: the test raises each of the network's events.
class MaxAdTest : public GameTestEnvironment {
  protected:
    void SetUp() override {
        GameTestEnvironment::SetUp();
        scene.MakeCurrent();
        // Keeps only the latest request, so a test sets `muted` itself first and then sees whether
        // the adapter changed it.
        AdManager::MuteHandler = [this](bool mute) { muted = mute; };
    }

    // `adjust` runs after the defaults and before the first frame, so a test can override any
    // setting before the adapter starts. The Android and iOS ids differ where both are given, so a
    // choice of the wrong platform would show in the recorded calls.
    MaxAd& Build(const std::function<void(MaxAd&)>& adjust = {}) {
        engine::Scene::BuildScope build(scene);
        MaxAd& a = scene.CreateObject("MaxAd").AddComponent<MaxAd>();
        a.settings.sdkKey = "key-1";
        a.settings.enableBanner = a.settings.enableMediumBanner = a.settings.enableInterstitial = a.settings.enableInterstitial2 =
            a.settings.enableRv = true;
        a.settings.androidBannerAdUnitId = "banner";
        a.settings.iosBannerAdUnitId = "banner-ios";
        a.settings.bannerPosition = platform::AdViewPosition::BottomCenter;
        a.settings.androidMediumBannerAdUnitId = "mrec";
        a.settings.mediumBannerPosition = platform::AdViewPosition::Centered;
        a.settings.androidInterstitialAdUnitId = "int1";
        a.settings.iosInterstitialAdUnitId = "int1-ios";
        a.settings.androidInterstitialAdUnitId2 = "int2";
        a.settings.androidRvAdUnitId = "rv";
        a.client = &net;
        if (adjust) adjust(a);
        ad = &a;
        return a;
    }
    // Built, first frame run, the network up.
    void Up(const std::function<void(MaxAd&)>& adjust = {}) {
        // The calls made during start-up are dropped at the end, so counts in the tests start from
        // 0 and don't include the first loads.
        Build(adjust);
        scene.Tick(kStep);
        net.OnSdkInitialized.Raise();
        net.calls.clear();
    }
    // Game seconds from a failure to the reload it schedules (-1: none within 200 s).
    float SecondsToReload(const std::function<void()>& fail, const std::string& load) {
        // Only loads beyond this count are taken as the reload, so earlier ones in the record
        // don't matter. The first check comes after a tick: a reload made inside `fail` itself
        // would read as one step, not as 0.
        const int before = net.Count(load);
        fail();
        // 12000 steps of 1/60 s are 200 s, well past the longest delay expected here, 64 s.
        for (int i = 1; i <= 200 * 60; ++i) {
            scene.Tick(kStep);
            if (net.Count(load) > before) return static_cast<float>(i) * kStep;
        }
        return -1;
    }

    engine::Scene scene;
    testing_support::ScriptedAdNetwork net;
    MaxAd* ad = nullptr;
    bool muted = false;
};

TEST_F(MaxAdTest, StartsTheNetworkThenCreatesLoadsAndRegistersOnceItIsUp) {
    Build();
    EXPECT_TRUE(net.calls.empty()) << "nothing before the first frame";
    scene.Tick(kStep);
    EXPECT_EQ(net.calls, (std::vector<std::string>{"set-sdk-key", "initialize"}));
    EXPECT_EQ(net.sdkKey, "key-1");
    EXPECT_FALSE(AdManager::IsInitialized);
    EXPECT_FALSE(AdManager::ShowRvAction);

    net.OnSdkInitialized.Raise();
    EXPECT_TRUE(AdManager::IsInitialized);
    // Android ids, in the order of the flags; the banner on a white background.
    EXPECT_EQ(net.calls,
              (std::vector<std::string>{"set-sdk-key", "initialize", "create-banner banner 7",
                                        "banner-background banner 16777215", "create-mrec mrec 3",
                                        "load-interstitial int1", "load-interstitial int2",
                                        "load-rewarded rv"}));
    AdManager::ShowBanner();
    AdManager::HideMediumBanner();
    EXPECT_EQ(net.Count("show-banner banner"), 1);
    EXPECT_EQ(net.Count("hide-mrec mrec"), 1);
    EXPECT_FALSE(AdManager::IsRvReady());
    // "int1" is left out so that the two interstitial checks must give different answers. This
    // proves that each slot asks about its own unit.
    net.ready = {"rv", "int2"};
    EXPECT_TRUE(AdManager::IsRvReady());
    EXPECT_TRUE(AdManager::IsInterstitialReadyGameOver());
    EXPECT_FALSE(AdManager::IsInterstitialReady());
}

// Each flag off leaves its slots empty and its unit untouched.
TEST_F(MaxAdTest, AFlagOffLeavesItsSlotsEmpty) {
    struct Case {
        const char* name;
        std::function<void(MaxAd&)> off;
        // True if either slot of the unit is set, so one left behind is enough to fail the case.
        std::function<bool()> slotSet;
        std::string absent;
    };
    const Case cases[] = {
        {"banner", [](MaxAd& a) { a.settings.enableBanner = false; },
         [] { return AdManager::ShowBannerAction || AdManager::HideBannerAction; },
         "create-banner banner 7"},
        {"medium", [](MaxAd& a) { a.settings.enableMediumBanner = false; },
         [] { return AdManager::ShowMediumBannerAction || AdManager::HideMediumBannerAction; },
         "create-mrec mrec 3"},
        {"interstitial2", [](MaxAd& a) { a.settings.enableInterstitial2 = false; },
         [] {
             return AdManager::ShowInterstitialActionGameOver ||
                    AdManager::IsGameOverInterstitialFunc;
         },
         "load-interstitial int2"},
        {"rewarded", [](MaxAd& a) { a.settings.enableRv = false; },
         [] { return AdManager::ShowRvAction || AdManager::IsRvFunc; }, "load-rewarded rv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene and one network, so slots and recorded calls from the case
        // before must go first. The mute handler is put in place again after the clear.
        AdSlots::Clear();
        AdManager::MuteHandler = [this](bool mute) { muted = mute; };
        net.calls.clear();
        Build(c.off);
        scene.Tick(kStep);
        net.OnSdkInitialized.Raise();
        EXPECT_TRUE(AdManager::IsInitialized);
        EXPECT_FALSE(c.slotSet());
        EXPECT_EQ(net.Count(c.absent), 0);
        // Calling through AdManager must be harmless even when the slot behind it is empty. In the
        // "banner" case the call reaches no one and the count is 0; in the other three it is 1.
        AdManager::ShowBanner();
        AdManager::ShowRv([] {}, [] {});
        EXPECT_EQ(net.Count("show-banner banner"), std::string(c.name) == "banner" ? 0 : 1);
        // `ad` dangles once the object is gone, until the next Build points it at a new adapter.
        // The tick lets the destruction take effect before the slots are checked.
        engine::Destroy(&ad->gameObject());
        scene.Tick(kStep);
        EXPECT_FALSE(AdManager::IsInitialized) << "a gone adapter takes its slots along";
    }
}

// 2, 4, 8, 16, 32, 64, 64 ... seconds of game time per unit, each with its own count,
// and a load puts the next delay back to 2.
TEST_F(MaxAdTest, FailedLoadsRetryWithABackOffThatALoadResets) {
    Up();
    struct Unit {
        const char* name;
        std::function<void()> fail;
        std::function<void()> loaded;
        std::string load;
        // Whether a failed load turns the sound back on. Both interstitial units do so, while the
        // rewarded unit leaves the sound as it was.
        bool unmutes;
    };
    const Unit units[] = {
        {"regular", [this] { net.OnInterstitialLoadFailed.Raise("int1", 204); },
         [this] { net.OnInterstitialLoaded.Raise("int1"); }, "load-interstitial int1", true},
        {"game over", [this] { net.OnInterstitialLoadFailed.Raise("int2", 204); },
         [this] { net.OnInterstitialLoaded.Raise("int2"); }, "load-interstitial int2", true},
        {"rewarded", [this] { net.OnRewardedAdLoadFailed.Raise("rv", 204); },
         [this] { net.OnRewardedAdLoaded.Raise("rv"); }, "load-rewarded rv", false},
    };
    // The delay doubles from 2 to 64 over six failures. Four more failures check that it stays at
    // 64 and doesn't keep growing.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64, 64, 64};
    for (const Unit& u : units) {
        SCOPED_TRACE(u.name);
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            // Muted again before each failure, so every single failure has to show its effect on
            // the sound and not just the first.
            muted = true;
            // A reload can only be seen on a whole step, so the measured time may be off by a
            // step. One and a half steps, 25 ms, allow for that and for rounding.
            EXPECT_NEAR(SecondsToReload(u.fail, u.load), expected[i], 1.5f * kStep) << i;
            EXPECT_EQ(muted, !u.unmutes);
        }
        u.loaded();
        EXPECT_NEAR(SecondsToReload(u.fail, u.load), 2, 1.5f * kStep) << "reset by the load";
        // Clears the one failure just measured. Without this each unit would go on with a count of
        // 1, and the check of unit 2 below would find 4 seconds.
        u.loaded();
    }
    // The counters are apart: unit 1's failures leave unit 2's first delay at 2.
    for (int i = 0; i < 3; ++i)
        SecondsToReload([this] { net.OnInterstitialLoadFailed.Raise("int1", 1); },
                        "load-interstitial int1");
    // Unit 1 has now failed three times (2, 4 and 8 s), so its next delay would be 16. A shared
    // count would give that here too.
    EXPECT_NEAR(SecondsToReload([this] { net.OnInterstitialLoadFailed.Raise("int2", 1); },
                                "load-interstitial int2"),
                2, 1.5f * kStep);
}

TEST_F(MaxAdTest, TheRetryWaitsInGameTime) {
    Up();
    net.OnRewardedAdLoadFailed.Raise("rv", 204);
    scene.timeScale = 0;
    // 600 steps would be 10 s of running time, five times the first delay of 2 s. With the scale
    // back at 1, 130 steps are about 2.17 s, just enough for one reload.
    for (int i = 0; i < 600; ++i) scene.Tick(kStep);
    EXPECT_EQ(net.Count("load-rewarded rv"), 0) << "held while the game stands still";
    scene.timeScale = 1;
    for (int i = 0; i < 130; ++i) scene.Tick(kStep);
    EXPECT_EQ(net.Count("load-rewarded rv"), 1);
}

// Interstitial events with an id that is not unit 1's, known or not, are unit 2's.
TEST_F(MaxAdTest, AnUnknownInterstitialIdCountsAsTheGameOverUnit) {
    Up();
    int first = 0, second = 0;
    net.ready = {"int1", "int2"};
    // Both units get a callback, so a wrongly routed event would show up in `first`.
    AdManager::ShowInterstitial([&first] { ++first; });
    AdManager::ShowInterstitialGameOver([&second] { ++second; });
    for (const char* id : {"int2", "somebody-else", ""}) {
        SCOPED_TRACE(id);
        net.calls.clear();
        net.OnInterstitialHidden.Raise(id);
        EXPECT_EQ(net.calls, (std::vector<std::string>{"load-interstitial int2"}));
        EXPECT_NEAR(SecondsToReload([this, id] { net.OnInterstitialLoadFailed.Raise(id, 1); },
                                    "load-interstitial int2"),
                    2, 1.5f * kStep);
        // Puts the delay back to 2 s, so the next id in the loop starts from the same state.
        net.OnInterstitialLoaded.Raise(id);
    }
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 3) << "the stored callback is kept and runs again";
}

TEST_F(MaxAdTest, ShowingWithNothingLoadedGoesOnAtOnceLeavingTheSound) {
    Up();
    int ran = 0;
    muted = true;
    // `net.ready` is empty, so no unit can show. The two interstitial calls with a callback run it
    // straight away, giving 2, and the one with an empty callback must do nothing.
    AdManager::ShowInterstitialGameOver([&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(muted) << "the caller's callback unmutes, not the adapter";
    AdManager::ShowInterstitial([&ran] { ++ran; });
    AdManager::ShowInterstitial({});
    EXPECT_EQ(ran, 2);
    int paid = 0, notReady = 0;
    AdManager::ShowRv([&paid] { ++paid; }, [&notReady] { ++notReady; });
    // An empty not-ready callback is allowed, so `notReady` stays at 1.
    AdManager::ShowRv([&paid] { ++paid; }, {});
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(notReady, 1);
    EXPECT_EQ(net.Count("show-interstitial int2") + net.Count("show-interstitial int1") +
                  net.Count("show-rewarded rv"),
              0);
}

// A video closed before its reward: the game runs and sounds again, no reward, and the
// next video loads. One watched to its end pays once, at the reward.
TEST_F(MaxAdTest, AVideoPaysAtItsRewardAndAClosedOneRestoresTheGame) {
    Up();
    net.ready = {"rv"};
    int paid = 0;
    // Sets the state a caller leaves when it opens a video, time stopped and sound off. The
    // displayed and clicked events must not change either; only what follows in each half of the
    // test may.
    auto watch = [&] {
        scene.timeScale = 0;
        muted = true;
        AdManager::ShowRv([&paid] { ++paid; }, [] { ADD_FAILURE() << "it was ready"; });
        EXPECT_EQ(net.Count("show-rewarded rv"), 1);
        net.calls.clear();
        net.OnRewardedAdDisplayed.Raise("rv");
        net.OnRewardedAdClicked.Raise("rv");
        EXPECT_FLOAT_EQ(scene.timeScale, 0);
        EXPECT_TRUE(muted);
    };
    watch();
    net.OnRewardedAdHidden.Raise("rv");
    EXPECT_EQ(paid, 0);
    EXPECT_FLOAT_EQ(scene.timeScale, 1);
    EXPECT_FALSE(muted);
    EXPECT_EQ(net.calls, (std::vector<std::string>{"load-rewarded rv"}));

    net.calls.clear();
    watch();
    // The reward comes before the close. It pays at once, and the hidden event that follows must
    // not pay a second time.
    net.OnRewardedAdReceivedReward.Raise("rv", "coins", 5);
    EXPECT_EQ(paid, 1);
    net.OnRewardedAdHidden.Raise("rv");
    EXPECT_EQ(paid, 1);
    EXPECT_FLOAT_EQ(scene.timeScale, 1);
}

TEST_F(MaxAdTest, AFailedDisplayGoesOnAsAClosedAdWithoutAReward) {
    Up();
    net.ready = {"int1", "rv"};
    int closed = 0;
    muted = true;
    AdManager::ShowInterstitial([&closed] { ++closed; });
    net.calls.clear();
    // No hidden event follows a failed display here, so the failure alone has to run the callback,
    // restore the sound and load the next ad.
    net.OnInterstitialDisplayFailed.Raise("int1", -23);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(muted);
    EXPECT_EQ(net.calls, (std::vector<std::string>{"load-interstitial int1"}));

    int paid = 0;
    muted = true;
    scene.timeScale = 0;
    AdManager::ShowRv([&paid] { ++paid; }, {});
    net.calls.clear();
    // The player saw no video, so nothing is paid, but time and sound must come back or the game
    // would stay frozen and silent.
    net.OnRewardedAdDisplayFailed.Raise("rv", -23);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(muted);
    EXPECT_FLOAT_EQ(scene.timeScale, 1);
    EXPECT_EQ(net.calls, (std::vector<std::string>{"load-rewarded rv"}));
}

}  // namespace
