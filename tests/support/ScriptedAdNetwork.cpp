/*
 * Turns requests on the ad interface into lines of `calls`, kept in the order they were made, so a
 * test can compare or count them. Readiness is read from `ready`, which is left to the test:
 * loading an ad does not add its unit, and showing one does not remove it.
 */
#include "support/ScriptedAdNetwork.hpp"

#include <algorithm>

namespace testing_support {

// The line leaves the key out; a test that cares about its value reads `sdkKey`.
void ScriptedAdNetwork::SetSdkKey(const std::string& key) {
    sdkKey = key;
    calls.push_back("set-sdk-key");
}
void ScriptedAdNetwork::Initialize() {
    calls.push_back("initialize");
}
void ScriptedAdNetwork::CreateBanner(const std::string& unit, platform::AdViewPosition position) {
    Record("create-banner", unit + " " + std::to_string(static_cast<int>(position)));
}
void ScriptedAdNetwork::SetBannerBackgroundColor(const std::string& unit, std::uint32_t rgb) {
    // The colour is written in decimal: 0xFF0000 for u1 gives "banner-background u1 16711680".
    Record("banner-background", unit + " " + std::to_string(rgb));
}
void ScriptedAdNetwork::ShowBanner(const std::string& unit) {
    Record("show-banner", unit);
}
void ScriptedAdNetwork::HideBanner(const std::string& unit) {
    Record("hide-banner", unit);
}
void ScriptedAdNetwork::CreateMRec(const std::string& unit, platform::AdViewPosition position) {
    Record("create-mrec", unit + " " + std::to_string(static_cast<int>(position)));
}
void ScriptedAdNetwork::ShowMRec(const std::string& unit) {
    Record("show-mrec", unit);
}
void ScriptedAdNetwork::HideMRec(const std::string& unit) {
    Record("hide-mrec", unit);
}
void ScriptedAdNetwork::LoadInterstitial(const std::string& unit) {
    Record("load-interstitial", unit);
}
// Rewarded ads look in the same set, so a unit id listed there is ready as both kinds.
bool ScriptedAdNetwork::IsInterstitialReady(const std::string& unit) const {
    return ready.count(unit) > 0;
}
void ScriptedAdNetwork::ShowInterstitial(const std::string& unit) {
    Record("show-interstitial", unit);
}
void ScriptedAdNetwork::LoadRewardedAd(const std::string& unit) {
    Record("load-rewarded", unit);
}
bool ScriptedAdNetwork::IsRewardedAdReady(const std::string& unit) const {
    return ready.count(unit) > 0;
}
void ScriptedAdNetwork::ShowRewardedAd(const std::string& unit) {
    Record("show-rewarded", unit);
}

// Whole lines are compared: "show-banner" alone matches nothing, "show-banner u1" does.
int ScriptedAdNetwork::Count(const std::string& line) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), line));
}

}  // namespace testing_support
