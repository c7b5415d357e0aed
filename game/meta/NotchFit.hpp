#pragma once
#include "engine/core/Component.hpp"

// Moves a UI element down on tall screens (height / width of 2.1 or more), once.
class NotchFit : public engine::Component {
  public:
    float bias = 0;

  protected:
    void Start() override;
};
