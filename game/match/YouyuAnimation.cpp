#include "game/match/YouyuAnimation.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Required.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace {
constexpr const char* kOwner = "YouyuAnimation";
}

void YouyuAnimation::Start() {
    StartSequence(anim());
}

void YouyuAnimation::Update() {
    const engine::Vec3 forward{0, 0, -speed};
    if (isNPCmove) engine::Required(rv, kOwner, "rv").velocity = forward;
    if (isPlayerMove) engine::Required(rp, kOwner, "rp").velocity = forward;
}

engine::Sequence YouyuAnimation::anim() {
    co_await engine::Wait(3.0f);
    engine::tween::Rotate(engine::Required(doll, kOwner, "doll").transform, {0, 0, 0}, 1.0f, true);
    engine::Required(panim, kOwner, "panim").SetBool("Walk", true);
    engine::Required(vanim, kOwner, "vanim").SetBool("Walk", true);
    isNPCmove = true;
    isPlayerMove = true;
    co_await engine::Wait(4.0f);

    vanim->SetBool("Walk", false);
    isNPCmove = false;
    co_await engine::Wait(1.0f);

    engine::tween::Rotate(doll->transform, {0, -180, 0}, 1.0f);
    co_await engine::Wait(0.5f);

    panim->SetBool("Walk", false);
    isPlayerMove = false;
    // Let go of the camera where it is. It stays with the set piece, so it hides and
    // goes with it instead of hanging over the next level.
    engine::Required(camera, kOwner, "camera").SetParent(&gameObject(), true);
    panim->SetTrigger("Die");
    co_await engine::Wait(2.0f);

    engine::tween::Rotate(doll->transform, {0, 0, 0}, 1.0f, true);
}
