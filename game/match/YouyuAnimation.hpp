#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
}  // namespace engine

// The doll-game set piece's little scene: the player's and the rival's figures walk
// while the doll looks away; the rival's stops in time, the doll turns round, and the
// player's, half a second late, falls while its camera is let go. It plays once, from
// the first frame of the object that carries it; showing that object again does not
// replay it, a new copy does.
class YouyuAnimation final : public engine::Component {
  public:
    engine::GameObject* p = nullptr;     // the player's figure
    engine::GameObject* v = nullptr;     // the rival's figure
    engine::GameObject* boom = nullptr;  // nothing reads it
    engine::GameObject* camera = nullptr;
    engine::Animator* panim = nullptr;
    engine::Animator* vanim = nullptr;
    engine::GameObject* doll = nullptr;
    engine::Rigidbody* rp = nullptr;
    engine::Rigidbody* rv = nullptr;
    float 第一段距离 = 0;  // first stretch; nothing reads it
    float 第二段距离 = 0;  // second stretch; nothing reads it
    bool isNPCmove = false;
    bool isPlayerMove = false;
    float speed = 0;  // world units per second, both figures

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Sequence anim();
};
