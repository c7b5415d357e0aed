/*
 * Carries out the rating prompt's answers. yes and No move the game on to the next popup, while
 * rateYes, rateNo and rateClose do nothing but send a report. The two groups do not call each
 * other, so a button that needs both must trigger both.
 */
#include "game/meta/Rate.hpp"

#include "engine/core/Required.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/TextFormat.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/TrackingProxy.hpp"
#include "platform/DeviceInfo.hpp"
#include "platform/Log.hpp"
#include "platform/UrlOpener.hpp"

namespace {

template <class T>
T& Required(T* singleton, const char* name) {
    return engine::Required(singleton, "Rate", name);
}

void Report(const char* event) {
    // Both managers are resolved before the event is sent, so a missing one stops the report.
    const int level = Required(LevelManager::instance, "LevelManager").level;
    const int plays = Required(DataManager::instance, "DataManager").LevelPlay;
    TrackingProxy::Track(event, FormatText("level:{0},count:{1}", IntText(level), IntText(plays)));
}

}  // namespace

std::string Rate::StoreUrl() const {
    return kStorePage + (applicationId.empty() ? platform::ApplicationIdentifier() : applicationId);
}

void Rate::yes() {
    // The store may be missing or refuse: the match goes on to its victory either way.
    if (!platform::OpenUrl(StoreUrl()))
        platform::LogWarning("Rate: the store page did not open, going on to the victory");
    Required(UIManager::instance, "UIManager").ShowV();
}

void Rate::No() {
    // Looked up before the sounds are muted, so a missing manager cannot stop the method with the
    // game silent.
    UIManager& screens = Required(UIManager::instance, "UIManager");
    if (AdManager::IsInterstitialReadyGameOver()) {
        // Not the counted interstitial: only its report, no count.
        AdManager::MuteAllSounds(true);
        TrackingProxy::Track(
            "Show Ad Int",
            FormatText("count : {0}",
                       IntText(Required(DataManager::instance, "DataManager").LevelStart)));
        // The callback captures nothing, so it can still unmute after this prompt is gone.
        AdManager::ShowInterstitialGameOver([] { AdManager::MuteAllSounds(false); });
    }
    // Not tied to the end of the ad: the callback above does nothing but unmute.
    screens.ShowSkip();
}

void Rate::rateYes() {
    Report("Rating_Yes");
}

void Rate::rateNo() {
    Report("Rating_No");
}

void Rate::rateClose() {
    Report("Rating_Close");
}
