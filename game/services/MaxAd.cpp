/*
 * Carries the game's ad requests to the network client and turns the client's events back into
 * reloads, callbacks and restored sound and time scale. InitSdk copies the unit ids, subscribes to
 * the initialized event and starts the client; that event runs InitAds, which sets up each enabled
 * kind of ad and fills its AdManager slots. Update then polls the client every frame. A
 * full-screen show stores the caller's callback in a member, where a later event handler finds it.
 * Failed loads go through Retry, with a separate failure count for each full-screen unit.
 */
#include "game/services/MaxAd.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/Scene.hpp"
#include "platform/Log.hpp"

namespace {

// With no current scene the call is dropped and the time scale stays as it is.
void SetTimeScale(float scale) {
    if (engine::Scene::Current()) engine::Time::SetTimeScale(scale);
}

}  // namespace

// Args comes from the handler's signature, so one template fits events with one, two or three
// arguments. The Ref is resolved at each event, and an event arriving after the component is gone
// does nothing. The return type is deduced from the body, so this definition must stay above the
// methods that use it.
template <class... Args>
auto MaxAd::Bound(void (MaxAd::*handler)(Args...)) {
    return [self = engine::Ref<MaxAd>(this), handler](Args... args) {
        if (MaxAd* ad = self.Get()) (ad->*handler)(args...);
    };
}

float MaxAd::RetryDelay(int attempt) {
    // The exponent is capped at 6: attempt 3 gives 2^3 = 8 seconds, while attempt 9 counts as 6
    // and gives 64.
    return std::pow(2.0f, static_cast<float>(std::min(6, attempt)));
}

void MaxAd::InitSdk() {
    // Without a client no slot is filled and IsInitialized is not raised; Update checks the
    // pointer again for the same case.
    if (!client) {
        platform::LogError("MaxAd: no ad network to start");
        return;
    }
    // The ids must be in place before the initialized event, because InitAds creates and loads ads
    // with them.
    InitUnitIds();
    // Subscribed before Initialize, so the event is caught even if it is raised during that call.
    client->OnSdkInitialized.Subscribe([self = engine::Ref<MaxAd>(this)] {
        MaxAd* ad = self.Get();
        if (!ad) return;
        ad->InitAds();
        // Raised after InitAds, so code that sees the flag finds the slots of the enabled kinds
        // already filled. OnDestroy relies on it too.
        AdManager::IsInitialized = true;
    });
    client->SetSdkKey(settings.sdkKey);
    client->Initialize();
}

void MaxAd::InitUnitIds() {
    // The desktop game reads the ids of its Android deployment; the iOS ones are kept in
    // the settings for the other build.
    m_bannerAdUnitId = settings.androidBannerAdUnitId;
    m_mediumBannerAdUnitId = settings.androidMediumBannerAdUnitId;
    m_interstitialAdUnitId = settings.androidInterstitialAdUnitId;
    m_rvAdUnitId = settings.androidRvAdUnitId;
    m_interstitialAdUnitId2 = settings.androidInterstitialAdUnitId2;
}

void MaxAd::InitAds() {
    // A disabled kind leaves its slots untouched. The slot lambdas hold a plain `this`, unlike the
    // handlers from Bound, so they are valid only until OnDestroy clears them.
    if (settings.enableBanner) {
        InitializeBannerAds();
        AdManager::ShowBannerAction = [this] { ShowBanner(); };
        AdManager::HideBannerAction = [this] { HideBanner(); };
    }
    if (settings.enableMediumBanner) {
        InitializeMediumBannerAds();
        AdManager::ShowMediumBannerAction = [this] { ShowMediumBanner(); };
        AdManager::HideMediumBannerAction = [this] { HideMediumBanner(); };
    }
    if (settings.enableInterstitial) {
        InitializeInterstitialAds();
        AdManager::ShowInterstitialAction = [this](AdManager::Callback c) {
            ShowInterstitial(std::move(c));
        };
        AdManager::IsInterstitialFunc = [this] {
            return client->IsInterstitialReady(m_interstitialAdUnitId);
        };
    }
    if (settings.enableInterstitial2) {
        InitializeInterstitialAds2();
        AdManager::ShowInterstitialActionGameOver = [this](AdManager::Callback c) {
            ShowInterstitial2(std::move(c));
        };
        AdManager::IsGameOverInterstitialFunc = [this] {
            return client->IsInterstitialReady(m_interstitialAdUnitId2);
        };
    }
    if (settings.enableRv) {
        InitializeRewardedAds();
        AdManager::ShowRvAction = [this](AdManager::Callback rv, AdManager::Callback notReady) {
            ShowRv(std::move(rv), std::move(notReady));
        };
        AdManager::IsRvFunc = [this] { return client->IsRewardedAdReady(m_rvAdUnitId); };
    }
}

void MaxAd::OnDestroy() {
    // The slots point at this adapter: a facade outliving it must not call into it.
    if (AdManager::IsInitialized) AdManager::ClearSlots();
}

void MaxAd::Update() {
    // Unscaled time keeps the client advancing while the game's time scale is zero.
    if (client) client->Poll(scene().UnscaledDeltaTime());
}

void MaxAd::InitializeBannerAds() {
    client->CreateBanner(m_bannerAdUnitId, settings.bannerPosition);
    client->SetBannerBackgroundColor(m_bannerAdUnitId, 0xFFFFFF);
}

void MaxAd::InitializeMediumBannerAds() {
    client->CreateMRec(m_mediumBannerAdUnitId, settings.mediumBannerPosition);
}

void MaxAd::InitializeInterstitialAds() {
    // These handlers serve both interstitial units.
    client->OnInterstitialLoaded.Subscribe(Bound(&MaxAd::OnInterstitialLoadedEvent));
    client->OnInterstitialLoadFailed.Subscribe(Bound(&MaxAd::OnInterstitialFailedEvent));
    client->OnInterstitialDisplayFailed.Subscribe(Bound(&MaxAd::InterstitialFailedToDisplayEvent));
    client->OnInterstitialHidden.Subscribe(Bound(&MaxAd::OnInterstitialDismissedEvent));
    // The first load comes after the subscriptions, so its result reaches the handlers.
    LoadInterstitial();
}

void MaxAd::InitializeInterstitialAds2() {
    LoadInterstitial2();
}

void MaxAd::InitializeRewardedAds() {
    client->OnRewardedAdLoaded.Subscribe(Bound(&MaxAd::OnRewardedAdLoadedEvent));
    client->OnRewardedAdLoadFailed.Subscribe(Bound(&MaxAd::OnRewardedAdFailedEvent));
    client->OnRewardedAdDisplayFailed.Subscribe(Bound(&MaxAd::OnRewardedAdFailedToDisplayEvent));
    client->OnRewardedAdDisplayed.Subscribe(Bound(&MaxAd::OnRewardedAdDisplayedEvent));
    client->OnRewardedAdClicked.Subscribe(Bound(&MaxAd::OnRewardedAdClickedEvent));
    client->OnRewardedAdHidden.Subscribe(Bound(&MaxAd::OnRewardedAdDismissedEvent));
    client->OnRewardedAdReceivedReward.Subscribe(Bound(&MaxAd::OnRewardedAdReceivedRewardEvent));
    LoadRewardedAd();
}

void MaxAd::LoadInterstitial() {
    client->LoadInterstitial(m_interstitialAdUnitId);
}

void MaxAd::LoadInterstitial2() {
    client->LoadInterstitial(m_interstitialAdUnitId2);
}

void MaxAd::LoadRewardedAd() {
    client->LoadRewardedAd(m_rvAdUnitId);
}

void MaxAd::ShowBanner() {
    client->ShowBanner(m_bannerAdUnitId);
}
void MaxAd::HideBanner() {
    client->HideBanner(m_bannerAdUnitId);
}
void MaxAd::ShowMediumBanner() {
    client->ShowMRec(m_mediumBannerAdUnitId);
}
void MaxAd::HideMediumBanner() {
    client->HideMRec(m_mediumBannerAdUnitId);
}

void MaxAd::ShowInterstitial(AdManager::Callback callback) {
    if (client->IsInterstitialReady(m_interstitialAdUnitId)) {
        // Stored before the show, since the hidden and display-failed handlers read it from the
        // member. A call that finds no ad ready leaves the stored callback alone.
        m_interstitialCallback = std::move(callback);
        client->ShowInterstitial(m_interstitialAdUnitId);
        return;
    }
    // Nothing to show: the game goes on at once; the sound stays as the caller left it.
    if (callback) callback();
}

void MaxAd::ShowInterstitial2(AdManager::Callback callback) {
    if (client->IsInterstitialReady(m_interstitialAdUnitId2)) {
        // Kept apart from the regular unit's callback, so each unit's closing event continues the
        // right caller.
        m_interstitialCallback2 = std::move(callback);
        client->ShowInterstitial(m_interstitialAdUnitId2);
        return;
    }
    if (callback) callback();
}

void MaxAd::ShowRv(AdManager::Callback rvCallback, AdManager::Callback adsNotReady) {
    if (client->IsRewardedAdReady(m_rvAdUnitId)) {
        // Only the reward event runs this callback. When no ad is ready it is dropped and
        // adsNotReady runs instead.
        m_rvCallback = std::move(rvCallback);
        client->ShowRewardedAd(m_rvAdUnitId);
        return;
    }
    if (adsNotReady) adsNotReady();
}

// `attempt` is the caller's own counter, raised before the delay is computed: a first failure
// makes it 1 and waits 2 seconds, a second makes it 2 and waits 4. The loaded handlers set it back
// to 0.
void MaxAd::Retry(int& attempt, void (MaxAd::*load)()) {
    ++attempt;
    Invoke([this, load] { (this->*load)(); }, RetryDelay(attempt));
}

// Interstitial events serve both units: the regular one by its id, the game-over one
// for any other id.

void MaxAd::OnInterstitialLoadedEvent(const std::string& adUnitId) {
    if (adUnitId == m_interstitialAdUnitId)
        m_interRetryAttempt = 0;
    else
        m_interRetryAttempt2 = 0;
}

void MaxAd::OnInterstitialFailedEvent(const std::string& adUnitId, int /*errorCode*/) {
    AdManager::MuteAllSounds(false);
    if (adUnitId == m_interstitialAdUnitId)
        Retry(m_interRetryAttempt, &MaxAd::LoadInterstitial);
    else
        Retry(m_interRetryAttempt2, &MaxAd::LoadInterstitial2);
}

void MaxAd::InterstitialFailedToDisplayEvent(const std::string& adUnitId, int /*errorCode*/) {
    AdManager::MuteAllSounds(false);
    if (adUnitId == m_interstitialAdUnitId) {
        LoadInterstitial();
        // An ad that could not be displayed still completes the request, so the caller waiting on
        // it goes on.
        if (m_interstitialCallback) m_interstitialCallback();
    } else {
        LoadInterstitial2();
        if (m_interstitialCallback2) m_interstitialCallback2();
    }
}

void MaxAd::OnInterstitialDismissedEvent(const std::string& adUnitId) {
    AdManager::MuteAllSounds(false);
    if (adUnitId == m_interstitialAdUnitId) {
        // Sound is already back when the callback runs, and the reload follows it.
        if (m_interstitialCallback) m_interstitialCallback();
        LoadInterstitial();
    } else {
        if (m_interstitialCallback2) m_interstitialCallback2();
        LoadInterstitial2();
    }
}

void MaxAd::OnRewardedAdLoadedEvent(const std::string& /*adUnitId*/) {
    m_rvRetryAttempt = 0;
}

void MaxAd::OnRewardedAdFailedEvent(const std::string& /*adUnitId*/, int /*errorCode*/) {
    Retry(m_rvRetryAttempt, &MaxAd::LoadRewardedAd);
}

void MaxAd::OnRewardedAdFailedToDisplayEvent(const std::string& /*adUnitId*/, int /*errorCode*/) {
    LoadRewardedAd();
    // The scale becomes 1 whatever it was before the ad.
    SetTimeScale(1);
    AdManager::MuteAllSounds(false);
}

void MaxAd::OnRewardedAdDisplayedEvent(const std::string& /*adUnitId*/) {}

void MaxAd::OnRewardedAdClickedEvent(const std::string& /*adUnitId*/) {}

void MaxAd::OnRewardedAdDismissedEvent(const std::string& /*adUnitId*/) {
    // Closing the ad pays nothing by itself; the reward has its own event.
    LoadRewardedAd();
    SetTimeScale(1);
    AdManager::MuteAllSounds(false);
}

void MaxAd::OnRewardedAdReceivedRewardEvent(const std::string& /*adUnitId*/,
                                            const std::string& /*label*/, int /*amount*/) {
    // The network's label and amount are ignored: what the player gets is decided by the callback
    // given to ShowRv.
    if (m_rvCallback) m_rvCallback();
}
