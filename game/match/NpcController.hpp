#pragma once
#include "engine/core/Singleton.hpp"
#include "game/match/Avatar.hpp"

// The rival's avatar: dressed by its random picks, posed like the player's, and knocked
// back by the player's attacks.
class NpcController : public engine::Singleton<NpcController, Avatar> {
  public:
    // Leaves "Fall" alone, and puts the body at rest after a knock-back.
    void ResetAll() override;
    // The rival's reaction to a hit.
    void Kick();
};
