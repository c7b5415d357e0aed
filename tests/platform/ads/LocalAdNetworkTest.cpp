/*
 * Drives the local ad network through loads, shows and closes, feeding it time through Poll
 * instead of waiting, and compares the events it raises with expected lines. A Recorded wraps one
 * network and writes its events as text; Run advances it frame by frame, and Take hands over the
 * lines so far, so each check sees only what came since the last Take. Requests queue their
 * outcome, so a Poll must follow before its event is expected, while state such as Showing changes
 * at the call itself. Timed checks sit a little to either side of a limit, so frame rounding
 * cannot tip them.
 */
#include "platform/ads/LocalAdNetwork.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using platform::LocalAdNetwork;

// The network with every event it raises written down as a line.
struct Recorded {
    // Each handler captures this, so a Recorded has to stay where it was built. Error codes are
    // dropped, and both kinds of ad share the same wording, so only the unit name tells them
    // apart. An interstitial going up writes no line, whereas a rewarded video writes "displayed".
    explicit Recorded(LocalAdNetwork::Settings s) : net(s) {
        net.OnSdkInitialized.Subscribe([this] { events.push_back("initialized"); });
        net.OnInterstitialLoaded.Subscribe([this](auto& u) { events.push_back("loaded " + u); });
        net.OnInterstitialLoadFailed.Subscribe(
            [this](auto& u, int) { events.push_back("load failed " + u); });
        net.OnInterstitialDisplayFailed.Subscribe(
            [this](auto& u, int) { events.push_back("display failed " + u); });
        net.OnInterstitialHidden.Subscribe([this](auto& u) { events.push_back("hidden " + u); });
        net.OnRewardedAdLoaded.Subscribe([this](auto& u) { events.push_back("loaded " + u); });
        net.OnRewardedAdLoadFailed.Subscribe(
            [this](auto& u, int) { events.push_back("load failed " + u); });
        net.OnRewardedAdDisplayFailed.Subscribe(
            [this](auto& u, int) { events.push_back("display failed " + u); });
        net.OnRewardedAdDisplayed.Subscribe(
            [this](auto& u) { events.push_back("displayed " + u); });
        net.OnRewardedAdHidden.Subscribe([this](auto& u) { events.push_back("hidden " + u); });
        net.OnRewardedAdReceivedReward.Subscribe(
            [this](auto& u, auto&, int) { events.push_back("reward " + u); });
    }
    // Polls in frames of 1/60 s for about `seconds`.
    void Run(double seconds) {
        // The added 0.5 rounds to the nearest frame, as the cast alone would cut a product just
        // under a whole number down by one. Run(1.6) makes 96 polls, Run(0.05) makes 3 and Run(0)
        // none.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) net.Poll(1.0 / 60);
    }
    std::vector<std::string> Take() {
        // A moved-from vector is valid but its contents are unspecified, so the clear is what
        // guarantees that recording starts again from empty.
        auto out = std::move(events);
        events.clear();
        return out;
    }
    LocalAdNetwork net;
    std::vector<std::string> events;
};

// Settings under which every load fills, 1.5 s after it is asked for. That is why the tests run
// 1.6 s after a load before they show the ad.
LocalAdNetwork::Settings Sure() {
    LocalAdNetwork::Settings s;
    s.latencySeconds = 1.5;
    s.fillRate = 1;
    s.interstitialCapSeconds = 0;  // pacing has its own test
    return s;
}

using Lines = std::vector<std::string>;

TEST(LocalAdNetwork, EventsComeOnlyFromPollAfterTheLatency) {
    Recorded r(Sure());
    r.net.Initialize();
    r.net.LoadInterstitial("i");
    EXPECT_TRUE(r.events.empty()) << "never inside the request";
    // A poll of no time delivers the initialization but not the load, which still has its 1.5 s to
    // wait. The next two runs end at 1.4 s and 1.6 s, either side of it.
    r.net.Poll(0);
    EXPECT_EQ(r.Take(), Lines{"initialized"});
    r.Run(1.4);
    EXPECT_TRUE(r.events.empty());
    EXPECT_FALSE(r.net.IsInterstitialReady("i"));
    r.Run(0.2);
    EXPECT_EQ(r.Take(), Lines{"loaded i"});
    EXPECT_TRUE(r.net.IsInterstitialReady("i"));
    EXPECT_FALSE(r.net.IsRewardedAdReady("i")) << "a unit is of one kind";
}

// Fill rate and forced failures, as a designer sets them.
TEST(LocalAdNetwork, FillRateAndForcedFailuresDecideTheLoads) {
    struct Case {
        double fill;
        int failFirst;
        Lines expected;  // three loads in a row
    };
    const Case cases[] = {
        {1, 0, {"loaded r", "loaded r", "loaded r"}},
        {0, 0, {"load failed r", "load failed r", "load failed r"}},
        {1, 2, {"load failed r", "load failed r", "loaded r"}},
    };
    for (const Case& c : cases) {
        LocalAdNetwork::Settings s = Sure();
        s.fillRate = c.fill;
        s.failFirstLoads = c.failFirst;
        Recorded r(s);
        Lines got;
        for (int i = 0; i < 3; ++i) {
            r.net.LoadRewardedAd("r");
            r.net.LoadRewardedAd("r");  // asked twice while loading: one outcome
            r.Run(1.6);
            for (auto& e : r.Take()) got.push_back(e);
            // A filled ad is shown and closed so that the next round starts with none ready. 5.1 s
            // is past the 5 s countdown, so the tap closes without a question, and the last Take
            // drops the show's events to leave only load outcomes in the list.
            if (r.net.IsRewardedAdReady("r")) {
                r.net.ShowRewardedAd("r");
                r.Run(5.1);
                r.net.TapClose();
                r.Run(0.1);
                r.Take();
            }
        }
        EXPECT_EQ(got, c.expected) << c.fill << " " << c.failFirst;
    }
    // About half of many loads fill at 50 %.
    LocalAdNetwork::Settings half = Sure();
    half.fillRate = 0.5;
    // Without latency a single short poll delivers each outcome, which keeps 400 rounds quick.
    half.latencySeconds = 0;
    Recorded r(half);
    int filled = 0;
    for (int i = 0; i < 400; ++i) {
        r.net.LoadInterstitial("i");
        r.net.Poll(0.01);
        for (auto& e : r.Take()) filled += e == "loaded i";
        if (r.net.IsInterstitialReady("i")) {
            r.net.ShowInterstitial("i");
            r.Run(2.1);
            r.net.TapClose();
            r.net.Poll(0.01);
            r.Take();
        }
    }
    // For 400 independent draws at one half the mean is 200 and the standard deviation 10, so
    // these bounds lie six deviations out and chance alone will hardly ever cross them.
    EXPECT_GT(filled, 140);
    EXPECT_LT(filled, 260);
}

TEST(LocalAdNetwork, AnInterstitialOffersItsCloseAfterTwoSeconds) {
    Recorded r(Sure());
    r.net.LoadInterstitial("i");
    r.Run(1.6);
    r.Take();
    r.net.ShowInterstitial("i");
    EXPECT_FALSE(r.net.IsInterstitialReady("i")) << "spent by the show";
    r.Run(1.9);
    // An assert rather than an expect, since the next line dereferences the pointer and must not
    // be reached with null.
    ASSERT_NE(r.net.Showing(), nullptr);
    EXPECT_FALSE(r.net.Showing()->closeShown);
    r.net.TapClose();
    EXPECT_NE(r.net.Showing(), nullptr) << "no close before its control";
    r.Run(0.2);
    EXPECT_TRUE(r.net.Showing()->closeShown);
    r.net.TapClose();
    EXPECT_EQ(r.net.Showing(), nullptr);
    // The ad has left the screen at the tap, but its hidden event is still waiting for a poll, and
    // the network counts as busy until that is delivered.
    EXPECT_TRUE(r.net.FullScreenBusy()) << "until the game heard of the close";
    r.net.Poll(0);
    EXPECT_FALSE(r.net.FullScreenBusy());
    EXPECT_EQ(r.Take(), Lines{"hidden i"});
}

// The video's 5 s earn the reward; it is paid as the video leaves the screen, whether the
// player closes it or it closes itself a moment later. Closing early asks first, and the
// countdown holds meanwhile.
TEST(LocalAdNetwork, AVideoPaysAsItClosesAfterItsCountdown) {
    Recorded r(Sure());
    // Stays true once set, so one check covers every payment up to that point. The handler looks
    // at Showing at the moment the reward is raised.
    bool paidOnScreen = false;
    r.net.OnRewardedAdReceivedReward.Subscribe(
        [&](auto&, auto&, int) { paidOnScreen = paidOnScreen || r.net.Showing() != nullptr; });
    r.net.LoadRewardedAd("v");
    r.Run(1.6);
    r.Take();
    r.net.ShowRewardedAd("v");
    r.Run(2);
    EXPECT_EQ(r.Take(), Lines{"displayed v"});
    r.net.TapClose();
    ASSERT_NE(r.net.Showing(), nullptr);
    EXPECT_TRUE(r.net.Showing()->asking);
    // The 10 s under the question add nothing to the countdown: 2 s before it and 2.9 s after make
    // 4.9 s, not yet earned, and the next 0.2 s reach 5.1 s.
    r.Run(10);
    EXPECT_TRUE(r.events.empty()) << "no reward while the question is up";
    r.net.AnswerClose(false);
    r.Run(2.9);
    EXPECT_FALSE(r.net.Showing()->rewarded);
    r.Run(0.2);
    ASSERT_NE(r.net.Showing(), nullptr);
    EXPECT_TRUE(r.net.Showing()->rewarded) << "earned at the end of the countdown";
    EXPECT_TRUE(r.events.empty()) << "but not paid while the video covers the game";
    r.net.TapClose();  // earned: closes without asking
    EXPECT_EQ(r.net.Showing(), nullptr);
    r.net.Poll(0);
    EXPECT_EQ(r.Take(), (Lines{"reward v", "hidden v"}));
    EXPECT_FALSE(paidOnScreen);

    // Left alone, an earned video closes itself after 1.5 s and pays then.
    r.net.LoadRewardedAd("v");
    r.Run(1.6);
    r.Take();
    r.net.ShowRewardedAd("v");
    // 6.4 s on screen, just short of the 5 s countdown plus 1.5 s; the 0.3 s that follow carry it
    // past 6.5 s.
    r.Run(5.1 + 1.3);
    ASSERT_NE(r.net.Showing(), nullptr) << "\"Reward earned!\" stays up a moment";
    EXPECT_EQ(r.Take(), Lines{"displayed v"});
    r.Run(0.3);
    EXPECT_EQ(r.net.Showing(), nullptr);
    EXPECT_EQ(r.Take(), (Lines{"reward v", "hidden v"}));
    EXPECT_FALSE(paidOnScreen);

    r.net.LoadRewardedAd("v");
    r.Run(1.6);
    r.Take();
    r.net.ShowRewardedAd("v");
    r.Run(1);
    r.net.TapClose();
    r.net.AnswerClose(true);
    // Longer than a whole countdown, so a reward still running on after the early close would show
    // up here.
    r.Run(6);
    EXPECT_EQ(r.Take(), (Lines{"displayed v", "hidden v"})) << "closed early: no reward";
}

// Frequency cap: no interstitial is ready within the cap of the end of the last
// full-screen ad of either kind; the time an ad is up does not count, and a show that
// failed is no ad seen.
TEST(LocalAdNetwork, TheFrequencyCapCountsFromTheEndOfTheLastFullScreenAd) {
    enum class Before { Nothing, Interstitial, Video, FailedShow };
    struct Case {
        const char* what;
        double cap;
        Before before;
        double onScreen;  // seconds the earlier ad stayed up
        double after;     // seconds from its close to the question
        bool ready;
    };
    const Case cases[] = {
        {"first of the run", 45, Before::Nothing, 0, 0, true},
        {"just after an interstitial", 45, Before::Interstitial, 3, 0.5, false},
        {"44 s after an interstitial", 45, Before::Interstitial, 3, 44, false},
        {"46 s after an interstitial", 45, Before::Interstitial, 3, 46, true},
        {"44 s after a video", 45, Before::Video, 6, 44, false},
        {"46 s after a video", 45, Before::Video, 6, 46, true},
        {"a long ad still counts from its end", 45, Before::Interstitial, 60, 10, false},
        {"a failed show is no ad seen", 45, Before::FailedShow, 0, 0.5, true},
        {"no cap", 0, Before::Interstitial, 3, 0.1, true},
        {"a shorter cap", 10, Before::Video, 6, 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalAdNetwork::Settings s = Sure();
        s.interstitialCapSeconds = c.cap;
        Recorded r(s);
        r.net.LoadInterstitial("i");
        r.net.LoadRewardedAd("v");
        r.Run(1.6);
        if (c.before == Before::Interstitial) r.net.ShowInterstitial("i");
        if (c.before == Before::Video) r.net.ShowRewardedAd("v");
        if (c.before == Before::FailedShow) r.net.ShowInterstitial("never-loaded");
        r.Run(c.onScreen);
        // With nothing on screen this tap has no effect, so the cases without an ad share the same
        // path. A video's 6 s lie between its countdown and its closing itself, so the tap closes
        // it unasked.
        r.net.TapClose();
        r.Run(0.05);
        // Needed after an interstitial, whose show spent the ad: without a new one the answer
        // would be "not ready" for want of an ad, whatever the cap.
        r.net.LoadInterstitial("i");  // the adapter loads the next one after a close
        r.Run(1.6);
        r.Take();
        ASSERT_EQ(r.net.Showing(), nullptr);
        // 0.05 s and 1.6 s have already run since the close, so only the rest is added: for 44 s
        // that is 42.35 s. Cases asking for less than 1.65 s are checked at 1.65 s, which changes
        // none of their answers.
        r.Run(std::max(0.0, c.after - 1.65));
        EXPECT_EQ(r.net.IsInterstitialReady("i"), c.ready);
        EXPECT_TRUE(r.net.IsRewardedAdReady("v") || c.before == Before::Video)
            << "videos are never capped";
    }
}

// An interstitial shown under the cap fails to display and stays loaded for later.
TEST(LocalAdNetwork, ACappedInterstitialFailsToDisplayAndStaysLoaded) {
    LocalAdNetwork::Settings s = Sure();
    s.interstitialCapSeconds = 45;
    Recorded r(s);
    r.net.LoadRewardedAd("v");
    r.net.LoadInterstitial("i");
    r.Run(1.6);
    r.net.ShowRewardedAd("v");
    r.Run(5.1);
    r.net.TapClose();
    r.Run(0.1);
    r.Take();
    r.net.ShowInterstitial("i");
    EXPECT_EQ(r.net.Showing(), nullptr);
    r.net.Poll(0);
    EXPECT_EQ(r.Take(), Lines{"display failed i"});
    // The cap runs from the tap that closed the video, and 0.1 s of its 45 s has gone by.
    EXPECT_NEAR(r.net.CapLeft(), 44.9, 0.05);
    r.Run(45);
    // Nothing was loaded again since the failed show, so being ready now proves that the capped
    // show did not spend the ad.
    EXPECT_TRUE(r.net.IsInterstitialReady("i"));
    r.net.ShowInterstitial("i");
    ASSERT_NE(r.net.Showing(), nullptr);
    // Its time on screen does not count: 60 s up, then 10 s gone, is still under the cap.
    r.Run(60);
    r.net.TapClose();
    r.net.LoadInterstitial("i");
    r.Run(10);
    EXPECT_FALSE(r.net.IsInterstitialReady("i"));
    EXPECT_NEAR(r.net.CapLeft(), 35, 0.1);
}

TEST(LocalAdNetwork, ShowsThatCannotDisplayFailAsEvents) {
    LocalAdNetwork::Settings s = Sure();
    Recorded r(s);
    r.net.ShowInterstitial("nothing-loaded");
    // Nothing is on screen, yet the failure still waiting to be raised counts as busy.
    EXPECT_TRUE(r.net.FullScreenBusy());
    r.net.Poll(0);
    EXPECT_EQ(r.Take(), Lines{"display failed nothing-loaded"});

    // The first network was built from a copy of the settings, so this affects only the one built
    // next.
    s.displayFailureRate = 1;
    Recorded broken(s);
    broken.net.LoadRewardedAd("v");
    broken.Run(1.6);
    broken.Take();
    broken.net.ShowRewardedAd("v");
    EXPECT_EQ(broken.net.Showing(), nullptr);
    broken.net.Poll(0);
    EXPECT_EQ(broken.Take(), Lines{"display failed v"});
    EXPECT_FALSE(broken.net.IsRewardedAdReady("v")) << "a failed display spends the ad";

    // One full-screen ad at a time.
    Recorded two(Sure());
    two.net.LoadInterstitial("a");
    two.net.LoadRewardedAd("b");
    two.Run(1.6);
    two.Take();
    two.net.ShowInterstitial("a");
    two.net.ShowRewardedAd("b");
    two.net.Poll(0);
    // The ad already up is left undisturbed; the refused video is the only one to raise a line.
    EXPECT_EQ(two.Take(), Lines{"display failed b"});
    EXPECT_EQ(two.net.Showing()->unit, "a");
}

TEST(LocalAdNetwork, BannersShowWhereTheyWereCreated) {
    Recorded r(Sure());
    r.net.ShowBanner("nobody");
    EXPECT_TRUE(r.net.Banners().empty()) << "a unit never created shows nothing";
    r.net.CreateBanner("b", platform::AdViewPosition::TopCenter);
    r.net.SetBannerBackgroundColor("b", 0x123456);
    r.net.ShowBanner("b");
    ASSERT_EQ(r.net.Banners().size(), 1u);
    EXPECT_TRUE(r.net.Banners()[0].shown);
    EXPECT_EQ(r.net.Banners()[0].background, 0x123456u);
    EXPECT_EQ(r.net.Banners()[0].position, platform::AdViewPosition::TopCenter);
    // Hiding keeps the banner in the list and only clears its shown flag, so index 0 remains
    // valid. Banner calls take effect at once, with no poll in this test.
    r.net.HideBanner("b");
    EXPECT_FALSE(r.net.Banners()[0].shown);
}

}  // namespace
