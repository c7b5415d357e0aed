#pragma once
#include "engine/core/Component.hpp"

// Asks the event-analytics client to check its prerequisites when the game starts. The
// outcome is only logged: tracking goes on either way.
class TrackingManager : public engine::Component {
  protected:
    void Awake() override;
};
