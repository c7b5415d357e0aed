#include "game/match/NpcController.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/physics/Rigidbody.hpp"

void NpcController::ResetAll() {
    Avatar::ResetAll();
    // Nothing on the runway stops a knocked-back body, so the next level would start
    // with the rival still flying away.
    if (auto* body = GetComponent<engine::Rigidbody>()) body->velocity = engine::Vec3::Zero();
}

void NpcController::Kick() {
    anim->SetTrigger("Kick");
}
