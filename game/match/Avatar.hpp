#pragma once
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Scene.hpp"
#include "game/match/DressUpDoll.hpp"

namespace engine {
class Animator;
}

// What both contestants' avatars share: the doll's layout and pieces, a dressing burst,
// the splash, and the body animator on the root that poses the figure.
class Avatar : public DressUpDoll {
  public:
    engine::Template 升级特效;
    engine::Template 落水特效;
    engine::GameObject* 特效位置 = nullptr;
    // The dressing burst still running: a new one replaces it, so quick taps never pile
    // bursts over the model.
    engine::Ref<engine::GameObject> burst;
    // Seconds between the fall and the splash.
    float 落水时间 = 0;

    // Hides the piece previewed last at the open gate (上一次点击, cleared when the gate
    // closes so the chosen piece stays on) and shows piece `s`.
    void Dress(const std::string& s);
    virtual void ResetAll();
    void setWalk(bool b);
    void setShow(bool b);
    void setDance(bool b);
    void setFall();
    void FallWater();

    // The body animator on the root.
    engine::Animator* Anim() const { return anim; }

  protected:
    engine::Animator* anim = nullptr;

    void Awake() override;
};
