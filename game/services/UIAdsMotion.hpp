#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The cross-promotion panel's attention animations, started by the animator's triggers
// "Shake" (the panel wiggles), "2 Parts" (picture, then button, pulse) and "3 Parts"
// (picture, second picture, then button). Each loops until the next one starts. The
// second picture shows only in "3 Parts": the other two are for campaigns without one.
// A pulse grows a part only as far as its tile's rounded corners allow, so nothing ever
// pokes out of the panel.
class UIAdsMotion : public engine::Component {
  public:
    static constexpr float kCycleSeconds = 2.4f;

    engine::Animator* animator = nullptr;
    engine::GameObject* content = nullptr;  // what the shake moves: the whole panel
    engine::GameObject* tile = nullptr;     // what the parts stay inside (a rounded panel)
    engine::GameObject* icon = nullptr;
    engine::GameObject* vice = nullptr;
    engine::GameObject* cta = nullptr;

    // The clip playing ("" before the first campaign) and its time.
    const std::string& State() const { return state_; }
    float StateTime() const { return time_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void Pose();
    // `wanted`, or less where the part would leave the tile at that scale.
    float Bounded(engine::GameObject* part, float wanted) const;

    std::string state_;
    float time_ = 0;
    float restX_ = 0;
};
