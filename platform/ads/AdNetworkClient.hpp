#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Where a banner or a medium rectangle sits, numbered as the settings write them.
enum class AdViewPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

// The names used in the settings file, in the order of the values; false for a name
// that is none of them.
bool ParseAdViewPosition(const std::string& name, AdViewPosition* out);

// One event of the ad network with any number of subscribers.
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;
    void Subscribe(Handler h) { handlers_.push_back(std::move(h)); }
    void Raise(Args... args) const {
        // A handler may subscribe more; run only those there were at the start.
        const std::size_t n = handlers_.size();
        for (std::size_t i = 0; i < n; ++i) handlers_[i](args...);
    }
    std::size_t Subscribers() const { return handlers_.size(); }

  private:
    std::vector<Handler> handlers_;
};

// The client of an ad-mediation network: what the game asks of it and what it reports.
// Every event carries the unit id it is about. Events are raised only from Poll, which
// the game calls once per frame on the main thread, never from inside another call, so a
// handler never runs in the middle of the game's own request.
class AdNetworkClient {
  public:
    virtual ~AdNetworkClient() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    // Completion comes as OnSdkInitialized.
    virtual void Initialize() = 0;

    virtual void CreateBanner(const std::string& unit, AdViewPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, std::uint32_t rgb) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;

    virtual void CreateMRec(const std::string& unit, AdViewPosition position) = 0;
    virtual void ShowMRec(const std::string& unit) = 0;
    virtual void HideMRec(const std::string& unit) = 0;

    // Outcome: OnInterstitialLoaded or OnInterstitialLoadFailed.
    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    // Outcome: OnInterstitialHidden or OnInterstitialDisplayFailed.
    virtual void ShowInterstitial(const std::string& unit) = 0;

    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowRewardedAd(const std::string& unit) = 0;

    // Advances the network by `realSeconds` of wall-clock time and raises what is due.
    virtual void Poll(double realSeconds) = 0;

    AdEvent<> OnSdkInitialized;
    AdEvent<const std::string&> OnInterstitialLoaded;
    AdEvent<const std::string&, int> OnInterstitialLoadFailed;
    AdEvent<const std::string&, int> OnInterstitialDisplayFailed;
    AdEvent<const std::string&> OnInterstitialHidden;
    AdEvent<const std::string&> OnRewardedAdLoaded;
    AdEvent<const std::string&, int> OnRewardedAdLoadFailed;
    AdEvent<const std::string&, int> OnRewardedAdDisplayFailed;
    AdEvent<const std::string&> OnRewardedAdDisplayed;
    AdEvent<const std::string&> OnRewardedAdClicked;
    AdEvent<const std::string&> OnRewardedAdHidden;
    // Unit id, the reward's label and amount.
    AdEvent<const std::string&, const std::string&, int> OnRewardedAdReceivedReward;
};

}  // namespace platform
