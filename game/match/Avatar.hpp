#pragma once
#include <map>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Scene.hpp"

namespace engine {
class Animator;
}

// What both contestants' avatars share. The layout is fixed by the authoring: child 0 is
// the face (its own animator blinks), children 1 to 3 are not pieces, and every child from
// index 4 on is one outfit piece named by its item key. Pieces are shown and hidden; the
// body animator on the root poses the figure.
class Avatar : public engine::Component {
  public:
    // First child that is an outfit piece.
    static constexpr std::size_t kFirstPiece = 4;

    // Base top, base bottom and default eyebrows, shown while no piece covers them.
    engine::GameObject* 内衣 = nullptr;
    engine::GameObject* 内裤 = nullptr;
    engine::GameObject* 眉毛 = nullptr;
    // Item key -> piece object; filled on the first frame.
    std::map<std::string, engine::GameObject*> 服装;
    // The piece previewed last at the open gate; cleared when the gate closes so the
    // chosen piece stays on.
    engine::Ref<engine::GameObject> 上一次点击;
    engine::Template 升级特效;
    engine::Template 落水特效;
    engine::GameObject* 特效位置 = nullptr;
    // The dressing burst still running: a new one replaces it, so quick taps never pile
    // bursts over the model.
    engine::Ref<engine::GameObject> burst;
    // Seconds between the fall and the splash.
    float 落水时间 = 0;

    void Dress(const std::string& s);
    void DelectPeiShi();
    void ResetPlayer();
    virtual void ResetAll();
    void setWalk(bool b);
    void setShow(bool b);
    void setDance(bool b);
    void setFall();
    void FallWater();
    void Blink();

    // The body animator on the root.
    engine::Animator* Anim() const { return anim; }
    float BlinkTimeLeft() const { return time; }

  protected:
    engine::Animator* anim = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    float time = 1;
};
