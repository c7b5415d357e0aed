#pragma once
#include "engine/core/Component.hpp"

// A trigger on the runway that may pause the run for an interstitial, at the pace the
// progress store's remote values set.
class MidInt : public engine::Component {
  protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
