/*
 * Plays the player's attack as one timed sequence that Kick and Punch start with different
 * settings. Attack turns the two models to face each other, slides the player in, strikes, pushes
 * the rival's body and has the rival's avatar react, then holds the scene and ends in a dance. The
 * hold changes the global time scale, and its end is kept in hitStopEnds_, which InHitStop
 * compares with real time.
 */
#include "game/match/PlayerManager.hpp"

#include <stdexcept>

#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/NpcController.hpp"

void PlayerManager::ResetAll() {
    Avatar::ResetAll();
    anim->ResetTrigger("Fall");
}

void PlayerManager::Kick() {
    StartSequence(IKick());
}

void PlayerManager::Punch() {
    StartSequence(IPunch());
}

bool PlayerManager::InHitStop() const {
    return scene().RealTime() < hitStopEnds_;
}

engine::Sequence PlayerManager::IKick() {
    // The slide takes 0.5 s and the blow lands at 0.75 s, so the player has arrived before
    // striking; the scene then stands still (scale 0) for 0.1 s.
    return Attack({"Kick", 0.5f, 0.75f, 0.0f, 0.1f});
}

engine::Sequence PlayerManager::IPunch() {
    return Attack({"Punch", 1.0f, 1.0f, 0.1f, 0.02f});
}

engine::Sequence PlayerManager::Attack(AttackStyle style) {
    if (!LevelManager::instance || !LevelManager::instance->Model2)
        throw std::runtime_error("attack: the level director has no rival model (Model2)");
    if (!AttackPositon) throw std::runtime_error(gameObject().name + ": AttackPositon is not set");
    engine::GameObject& rival = *LevelManager::instance->Model2;
    engine::Transform& self = transform();

    self.LookAt(rival.transform.Position());
    rival.transform.LookAt(self.Position());
    anim->SetTrigger(style.trigger);
    engine::tween::MoveX(self, AttackPositon->Position().x, style.tweenSeconds);
    co_await engine::Wait(style.approachSeconds);

    // The blow lands: the figure strikes on this very frame, as the rival is sent flying.
    anim->SetTrigger("Hit");
    const engine::Vec3 spot = AttackPositon->Position();
    if (攻击特效)
        engine::Instantiate(攻击特效, {spot.x - 0.5f, spot.y, spot.z}, engine::Quat::Identity());
    auto* body = rival.GetComponent<engine::Rigidbody>();
    if (!body) throw std::runtime_error(rival.name + ": the rival model has no rigid body");
    body->AddExplosionForce(500, spot, 50, 0);
    if (!NpcController::instance) throw std::runtime_error("attack: there is no rival avatar");
    NpcController::instance->Kick();
    co_await engine::WaitRealtime(0.1f);

    // Hit-stop: the whole scene holds (or crawls) for a moment of real time.
    engine::Time::SetTimeScale(style.hitStopScale);
    hitStopEnds_ = scene().RealTime() + style.hitStopSeconds;
    // This wait has to run on real time: at the kick's scale of 0 scaled time stands still, and
    // the line that restores the scale would not be reached.
    co_await engine::WaitRealtime(style.hitStopSeconds);
    engine::Time::SetTimeScale(1);
    co_await engine::Wait(0.9f);

    self.SetLocalEulerAngles({0, 0, 0});
    anim->SetInteger("Dance", engine::Random::Range(1, 6));
}
