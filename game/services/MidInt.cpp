/*
 * Counts the player's passes through the trigger and, when enough have gone by, stops time and
 * shows an interstitial. The completion callback restores sound and time and restarts the count.
 */
#include "game/services/MidInt.hpp"

#include <stdexcept>

#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "game/data/Counter.hpp"
#include "game/data/DataManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/services/AdManager.hpp"

namespace {

void SetTimeScale(float scale) {
    if (engine::Scene::Current()) engine::Time::SetTimeScale(scale);
}

}  // namespace

void MidInt::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag != "Player") return;
    if (!DataManager::instance || !LevelManager::instance)
        throw std::runtime_error("MidInt: the progress store and the level director are needed");
    DataManager& data = *DataManager::instance;

    // Levels below the start level don't count towards the pace.
    if (LevelManager::instance->level < data.midInterStartLevel) return;
    // The frequency is the operator's and may be any int.
    if (data.currentFre < SaturatingAdd(data.midInterFrequency, -1)) {
        data.currentFre = SaturatingAdd(data.currentFre, 1);
        return;
    }
    SetTimeScale(0);
    if (!AdManager::IsInterstitialReady()) {
        // Counter unchanged: the next trigger tries again.
        SetTimeScale(1);
        return;
    }
    AdManager::ShowCountedInterstitial(AdManager::Placement::Regular, [] {
        AdManager::MuteAllSounds(false);
        SetTimeScale(1);
        if (DataManager::instance) DataManager::instance->currentFre = 0;
    });
}
