#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/AdNetworkClient.hpp"

namespace platform {

// The desktop game's own ad network: house ads for the game's themes, served with a
// designer's latency and fill rate, and failures on demand for testing. It keeps the
// state of what is on screen; the game draws it and forwards the player's taps. Times
// are wall-clock seconds, since the game's clock stands still under a full-screen ad.
class LocalAdNetwork : public AdNetworkClient {
  public:
    struct Settings {
        double latencySeconds = 1.5;    // from a load request to its outcome
        double fillRate = 0.9;          // share of loads that bring an ad
        int failFirstLoads = 0;         // the first loads of every unit fail, whatever the fill
        double displayFailureRate = 0;  // share of shows that fail to display
        double interstitialCloseSeconds = 2;  // before the close control appears
        double rewardedSeconds = 5;           // the video's countdown; it earns the reward
        // An earned video closes by itself after this; the reward is paid as it closes.
        double rewardedLingerSeconds = 1.5;
        // Frequency cap: no interstitial is ready within this many seconds of the end of
        // the last full-screen ad, videos included.
        double interstitialCapSeconds = 45;
        std::uint64_t seed = 0;

        bool operator==(const Settings&) const = default;
    };

    enum class Kind { Interstitial, Rewarded };

    // The full-screen ad on screen.
    struct FullScreen {
        Kind kind = Kind::Interstitial;
        std::string unit;
        int serial = 0;       // counts the ads shown, to vary the house card
        double shownFor = 0;  // seconds on screen, the early-close question aside
        bool closeShown = false;
        bool rewarded = false;   // the countdown ended: the reward is paid on closing
        double rewardedFor = 0;  // seconds since then
        bool asking = false;     // "close and lose the reward?" is up
    };

    struct Strip {
        std::string unit;
        AdViewPosition position = AdViewPosition::BottomCenter;
        std::uint32_t background = 0xFFFFFF;
        bool shown = false;
    };

    // Answers of the unit's load that failed: no ad to fill it.
    static constexpr int kNoFill = 204;
    static constexpr int kDisplayError = -23;

    explicit LocalAdNetwork(Settings settings);

    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void Initialize() override;
    void CreateBanner(const std::string& unit, AdViewPosition position) override;
    void SetBannerBackgroundColor(const std::string& unit, std::uint32_t rgb) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void CreateMRec(const std::string& unit, AdViewPosition position) override;
    void ShowMRec(const std::string& unit) override;
    void HideMRec(const std::string& unit) override;
    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) const override;
    void ShowInterstitial(const std::string& unit) override;
    void LoadRewardedAd(const std::string& unit) override;
    bool IsRewardedAdReady(const std::string& unit) const override;
    void ShowRewardedAd(const std::string& unit) override;
    void Poll(double realSeconds) override;

    // What the player sees and does.
    const FullScreen* Showing() const { return showing_ ? &*showing_ : nullptr; }
    // Until the event of its end is delivered, an ad still counts as on screen.
    bool FullScreenBusy() const { return showing_.has_value() || closing_ > 0; }
    // The close control: closes, or, for a video still running, asks first.
    void TapClose();
    // The answer to "close and lose the reward?".
    void AnswerClose(bool close);
    const std::vector<Strip>& Banners() const { return banners_; }
    const std::vector<Strip>& MRecs() const { return mrecs_; }
    const Settings& GetSettings() const { return settings_; }
    const std::string& SdkKey() const { return sdkKey_; }
    // Seconds until the frequency cap lets an interstitial be ready again; 0 when it does.
    double CapLeft() const;

  private:
    struct Unit {
        Kind kind = Kind::Interstitial;
        bool loading = false;
        bool ready = false;
        double due = 0;  // seconds left of the load
        int loads = 0;
    };

    void Load(const std::string& unit, Kind kind);
    void Show(const std::string& unit, Kind kind);
    void Finish(const std::string& unit, Kind kind, bool loaded);
    void Later(std::function<void()> event) { pending_.push_back(std::move(event)); }
    // The event that ends a full-screen ad: it is still busy until that one ran.
    void Ending(std::function<void()> event);
    bool Draw(double share);
    static Strip* Find(std::vector<Strip>& strips, const std::string& unit);

    Settings settings_;
    std::mt19937_64 rng_;
    std::string sdkKey_;
    bool initializing_ = false;
    std::map<std::string, Unit> units_;
    std::optional<FullScreen> showing_;
    int shown_ = 0;
    int closing_ = 0;
    // Wall-clock seconds since the last full-screen ad closed; none closed yet: no cap.
    std::optional<double> sinceFullScreen_;
    std::vector<Strip> banners_;
    std::vector<Strip> mrecs_;
    std::deque<std::function<void()>> pending_;
};

}  // namespace platform
