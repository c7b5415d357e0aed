#pragma once
#include "engine/core/Component.hpp"

// The skip popup between the showdown and the victory popup: its button, or a tap
// anywhere on it, goes on.
class Skip final : public engine::Component {
  public:
    void Click();
};
