#pragma once
#include "engine/core/Component.hpp"

// Turns its object about its y axis at 100 degrees per second of game time, keeping the
// x and z angles it had on its first frame.
class Rotate : public engine::Component {
  public:
    static constexpr float kDegreesPerSecond = 100;

  protected:
    void Start() override;
    void Update() override;

  private:
    float x_ = 0, y_ = 0, z_ = 0;
};
