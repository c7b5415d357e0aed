/*
 * Forwards the game's ad requests to operations held in static slots. Banner and rewarded requests
 * pass through ActionProxy, which tests IsInitialized and then the slot; interstitials and
 * readiness queries test only their slot. ShowCountedInterstitial wraps an interstitial in
 * tracking, a count kept in DataManager and a mute.
 */
#include "game/services/AdManager.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/Scene.hpp"
#include "game/data/Counter.hpp"
#include "game/data/DataManager.hpp"
#include "game/services/TrackingProxy.hpp"
#include "platform/Log.hpp"

// The flag is tested first, so a filled slot is not run before initialization. An empty slot after
// it is passed over without a log line.
void AdManager::ActionProxy(const std::function<void()>& action) {
    if (!IsInitialized) {
        platform::LogInfo("Sdk Init fail!");
        return;
    }
    if (action) action();
}

void AdManager::ActionProxy(const std::function<void(Callback, Callback)>& action,
                            Callback callback1, Callback callback2) {
    // On this path, as with an empty slot, neither callback runs, not even the not-ready one.
    if (!IsInitialized) {
        platform::LogInfo("Sdk Init fail!");
        return;
    }
    if (action) action(std::move(callback1), std::move(callback2));
}

void AdManager::ShowBanner() {
    ActionProxy(ShowBannerAction);
}
void AdManager::HideBanner() {
    ActionProxy(HideBannerAction);
}
void AdManager::ShowMediumBanner() {
    ActionProxy(ShowMediumBannerAction);
}
void AdManager::HideMediumBanner() {
    ActionProxy(HideMediumBannerAction);
}

void AdManager::ShowRv(Callback rewardCallback, Callback adsNotReadyCallback) {
    ActionProxy(ShowRvAction, std::move(rewardCallback), std::move(adsNotReadyCallback));
}

void AdManager::ShowInterstitial(Callback callback) {
    if (ShowInterstitialAction) ShowInterstitialAction(std::move(callback));
}

void AdManager::ShowInterstitialGameOver(Callback callback) {
    if (ShowInterstitialActionGameOver) ShowInterstitialActionGameOver(std::move(callback));
}

bool AdManager::IsInterstitialReady() {
    // An empty slot counts as not ready; calling it would throw std::bad_function_call.
    return IsInterstitialFunc && IsInterstitialFunc();
}

bool AdManager::IsInterstitialReadyGameOver() {
    return IsGameOverInterstitialFunc && IsGameOverInterstitialFunc();
}

bool AdManager::IsRvReady() {
    return IsRvFunc && IsRvFunc();
}

void AdManager::ShowCountedInterstitial(Placement placement, Callback callback,
                                        const Callback& beforeShow) {
    // Checked before anything is tracked or muted, so the throw leaves sound and counts as they
    // were.
    if (!DataManager::instance)
        throw std::runtime_error("AdManager: no DataManager to count the interstitial");
    DataManager& data = *DataManager::instance;

    TrackingProxy::Track("Show Ad Int", "count : " + std::to_string(data.LevelStart));
    data.ShowIntCount = SaturatingAdd(data.ShowIntCount, 1);
    // The count already includes this ad: 1, 5, 10 and 15 are reported by name, 2 to 4 are not.
    if (data.ShowIntCount == 1 || data.ShowIntCount % 5 == 0)
        TrackingProxy::Track("show_ad_int_" + std::to_string(data.ShowIntCount), "");
    // Nothing below turns the sound back on; that is left to `callback`.
    MuteAllSounds(true);
    if (beforeShow) beforeShow();
    if (placement == Placement::Regular) {
        ShowInterstitial(std::move(callback));
    } else {
        ShowInterstitialGameOver(std::move(callback));
    }
}

void AdManager::MuteAllSounds(bool mute) {
    if (MuteHandler) MuteHandler(mute);
}

// MuteHandler keeps its value, as it belongs to the scene's wiring.
void AdManager::ClearSlots() {
    ShowBannerAction = nullptr;
    HideBannerAction = nullptr;
    ShowMediumBannerAction = nullptr;
    HideMediumBannerAction = nullptr;
    ShowInterstitialAction = nullptr;
    ShowInterstitialActionGameOver = nullptr;
    IsInterstitialFunc = nullptr;
    IsGameOverInterstitialFunc = nullptr;
    IsRvFunc = nullptr;
    ShowRvAction = nullptr;
    IsInitialized = false;
}
