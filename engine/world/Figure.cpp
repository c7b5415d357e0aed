#include "engine/world/Figure.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

namespace {
constexpr float kBlinkSeconds = 0.14f;
// An attack whose blow never comes stands down; one that landed ends after its
// follow-through; a blow taken is shaken off.
constexpr float kWindUpLimitSeconds = 1.5f;
constexpr float kAfterBlowSeconds = 0.6f;
constexpr float kReelSeconds = 0.6f;
}  // namespace

FigureSide FigureSide::Seen(float facing) {
    FigureSide side;
    side.back = facing < 0;
    side.width = std::clamp(std::fabs(facing), kMinWidth, 1.0f);
    return side;
}

float FacingToward(Quat rotation, Vec3 toViewer, float extraTurnDegrees) {
    const Vec3 ahead = rotation * Vec3{0, 0, 1};
    const float aheadLength = std::hypot(ahead.x, ahead.z);
    const float viewerLength = std::hypot(toViewer.x, toViewer.z);
    if (aheadLength < 1e-6f || viewerLength < 1e-6f) return 1;
    // The angles of both about the vertical axis, and the turn between them.
    const float turn = std::atan2(ahead.x, ahead.z) - std::atan2(toViewer.x, toViewer.z);
    return std::cos(turn + extraTurnDegrees * kDegToRad);
}

void Figure::LateUpdate() {
    float dt = scene().DeltaTime();
    actionTime += dt;
    if (blinkTime > 0) blinkTime -= dt;
    if (!looked_) {
        looked_ = true;
        body_ = Ref<Animator>(gameObject().GetComponent<Animator>());
        if (gameObject().ChildCount() > 0)
            face_ = Ref<Animator>(gameObject().Child(0).GetComponent<Animator>());
    }
    Animator* body = body_.Get();
    if (body) {
        if (body->ConsumeTrigger("Fall")) {
            action = Action::Fall;
            actionTime = 0;
        } else if (body->ConsumeTrigger("Kick")) {
            action = reelsAtKick ? Action::Reel : Action::Kick;
            actionTime = 0;
            landed = false;
        } else if (body->ConsumeTrigger("Punch")) {
            action = Action::Punch;
            actionTime = 0;
            landed = false;
        } else if (body->ConsumeTrigger("Die")) {
            action = Action::Die;
            actionTime = 0;
        }
        // A fallen figure stays down until it walks or dances again (a new level).
        if ((action == Action::Fall || action == Action::Die) &&
            (body->GetBool("Walk") || body->GetInteger("Dance") > 0) && actionTime > 0.5f)
            action = Action::None;
        AdvanceAttack(*body);
    }
    if (Animator* face = face_.Get())
        if (face->ConsumeTrigger("zy")) blinkTime = kBlinkSeconds;
}

void Figure::AdvanceAttack(Animator& body) {
    const bool attacking = action == Action::Kick || action == Action::Punch;
    // A blow lands on the frame it is told, so it is drawn the moment it strikes.
    if (body.ConsumeTrigger("Hit") && attacking && !landed) {
        landed = true;
        actionTime = 0;
    }
    if ((attacking && actionTime > (landed ? kAfterBlowSeconds : kWindUpLimitSeconds)) ||
        (action == Action::Reel && actionTime > kReelSeconds)) {
        action = Action::None;
        landed = false;
    }
}

}  // namespace engine
