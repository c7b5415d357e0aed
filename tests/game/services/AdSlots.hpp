#pragma once
#include <functional>
#include <vector>

#include "game/services/AdManager.hpp"

// Empties every slot of the ad facade on the way in and out, so each test starts as the
// game does before the mediation adapter registers anything.
class AdSlots {
  public:
    AdSlots() { Clear(); }
    ~AdSlots() { Clear(); }
    AdSlots(const AdSlots&) = delete;
    AdSlots& operator=(const AdSlots&) = delete;

    static void Clear() {
        AdManager::ClearSlots();
        AdManager::MuteHandler = nullptr;
    }
};
