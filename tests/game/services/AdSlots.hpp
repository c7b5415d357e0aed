#pragma once
#include <functional>
#include <vector>

#include "game/services/AdManager.hpp"

// Empties every slot of the ad facade in the middle of a test, as the game is before the
// mediation adapter registers anything. Between tests the environments' reset does it
// (game/ProcessState.hpp).
class AdSlots {
  public:
    static void Clear() {
        AdManager::ClearSlots();
        AdManager::MuteHandler = nullptr;
    }
};
