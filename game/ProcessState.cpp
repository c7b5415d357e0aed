/*
 * Restores the game's own process-wide statics, then the engine's; a new static without a line
 * here would carry its value into the next test.
 */
#include "game/ProcessState.hpp"

#include "engine/core/ProcessState.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/LanguageRepo.hpp"
#include "game/services/TrafficInfo.hpp"
#include "game/services/UIAds.hpp"
#include "game/services/VonuManager.hpp"

namespace game {

void ResetProcessState() {
    LanguageRepo::ResetSource();
    AdManager::ClearSlots();
    AdManager::MuteHandler = nullptr;
    UIAds::Now = UIAds::SystemClock;
    TrafficInfo::Source = nullptr;
    VonuManager::AppId.clear();
    // Qualified, because the bare name would call this function again without end.
    engine::ResetProcessState();
}

}  // namespace game
