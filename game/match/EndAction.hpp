#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

// The showdown panel after a win: walk on (free), or punch or kick the rival away after
// a rewarded video. Its timer bar runs out 0.2 s before the time does, and those last
// 0.2 s take no tap; at zero the walk-on happens by itself.
class EndAction : public engine::Component {
  public:
    float time = 0;
    float Maxtime = 5;
    engine::Image* line = nullptr;
    engine::GameObject* Line = nullptr;
    engine::Button* c2 = nullptr;
    engine::Button* c3 = nullptr;
    bool canClick = false;

    // The last seconds of the panel in which no tap counts.
    static constexpr float kDeadTime = 0.2f;
    // From the walk-on (or time-out) and from the attack to the reward.
    static constexpr float kWalkOnSeconds = 4.0f;
    static constexpr float kAttackSeconds = 6.0f;

    void Init();
    void Click1();
    void Click2();
    void Click3();

    // True once one ending has started; the panel takes nothing more until Init.
    bool Ended() const { return ended_; }

  protected:
    void Update() override;

  private:
    void WalkOn();
    void Attack(bool kick);
    bool ended_ = false;
};
