#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/AdSettings.hpp"
#include "platform/ads/AdNetworkClient.hpp"

// Connects the ad facade to the ad network: on its first frame it starts the network;
// once that is up it creates the banners, loads the full-screen units, registers its
// operations into the facade and keeps every full-screen unit loaded, retrying a failed
// load with a back-off. It also gives back sound and time scale around full-screen ads
// and delivers the game's completion and reward callbacks. The ids and the key are the
// deployment's, from its settings file.
class MaxAd : public engine::Component {
  public:
    // The deployment's account and units, with a switch for each kind of ad.
    AdSettings settings;

    // The network's client; the scene owns it and keeps it for the whole run.
    platform::AdNetworkClient* client = nullptr;

    void InitSdk();
    void InitUnitIds();
    void InitAds();
    void InitializeBannerAds();
    void InitializeMediumBannerAds();
    void InitializeInterstitialAds();
    void InitializeInterstitialAds2();
    void InitializeRewardedAds();
    void LoadInterstitial();
    void LoadInterstitial2();
    void LoadRewardedAd();

    void ShowBanner();
    void HideBanner();
    void ShowMediumBanner();
    void HideMediumBanner();
    void ShowInterstitial(AdManager::Callback callback);
    void ShowInterstitial2(AdManager::Callback callback);
    void ShowRv(AdManager::Callback rvCallback, AdManager::Callback adsNotReady);

    // Seconds before the next load after `attempt` failures in a row: 2, 4 ... 64, 64.
    static float RetryDelay(int attempt);

  protected:
    void Start() override { InitSdk(); }
    // The network's events arrive here, once per frame, between the game's own calls.
    void Update() override;
    void OnDestroy() override;

  private:
    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnInterstitialDismissedEvent(const std::string& adUnitId);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
    void OnRewardedAdClickedEvent(const std::string& adUnitId);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const std::string& label,
                                         int amount);
    // One more failure on `attempt`, then `load` after its back-off in game time.
    void Retry(int& attempt, void (MaxAd::*load)());
    // Handlers outlive nothing: the network may call back only while this component is.
    template <class... Args>
    auto Bound(void (MaxAd::*handler)(Args...));

    std::string m_bannerAdUnitId;
    std::string m_mediumBannerAdUnitId;
    std::string m_interstitialAdUnitId;
    std::string m_interstitialAdUnitId2;
    std::string m_rvAdUnitId;
    int m_interRetryAttempt = 0;
    AdManager::Callback m_interstitialCallback;
    int m_interRetryAttempt2 = 0;
    AdManager::Callback m_interstitialCallback2;
    int m_rvRetryAttempt = 0;
    AdManager::Callback m_rvCallback;
};
