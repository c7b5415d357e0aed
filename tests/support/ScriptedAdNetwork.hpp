#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdNetworkClient.hpp"

namespace testing_support {

// An ad network for tests: it records every request as a line ("load-interstitial u1")
// and answers readiness from `ready`; the test raises each event itself, as the network
// would between two frames.
class ScriptedAdNetwork : public platform::AdNetworkClient {
  public:
    std::vector<std::string> calls;
    std::set<std::string> ready;
    std::string sdkKey;

    void SetSdkKey(const std::string& key) override;
    void Initialize() override;
    void CreateBanner(const std::string& unit, platform::AdViewPosition position) override;
    void SetBannerBackgroundColor(const std::string& unit, std::uint32_t rgb) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void CreateMRec(const std::string& unit, platform::AdViewPosition position) override;
    void ShowMRec(const std::string& unit) override;
    void HideMRec(const std::string& unit) override;
    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) const override;
    void ShowInterstitial(const std::string& unit) override;
    void LoadRewardedAd(const std::string& unit) override;
    bool IsRewardedAdReady(const std::string& unit) const override;
    void ShowRewardedAd(const std::string& unit) override;
    void Poll(double) override {}

    // How many recorded calls equal `line`.
    int Count(const std::string& line) const;

  private:
    void Record(const std::string& what, const std::string& unit) {
        calls.push_back(what + " " + unit);
    }
};

}  // namespace testing_support
