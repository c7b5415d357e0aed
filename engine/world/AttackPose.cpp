#include "engine/world/AttackPose.hpp"

#include "engine/core/Math.hpp"
#include "engine/world/Figure.hpp"

namespace engine {

namespace {

// Seconds to draw back into the wind-up, to hold the blow, and to stand again.
constexpr float kWindUpSeconds = 0.3f;
constexpr float kBlowHoldSeconds = 0.3f;
constexpr float kRecoverSeconds = 0.3f;
constexpr float kReelSeconds = 0.15f;

using Limb = AttackPose::Limb;
constexpr AttackPose kPunchWindUp{Limb::Arm, 115, 120, -10, -0.03f};
constexpr AttackPose kPunchBlow{Limb::Arm, 92, 0, 8, 0.08f};
constexpr AttackPose kKickWindUp{Limb::Leg, 75, -80, -12, 0};
constexpr AttackPose kKickBlow{Limb::Leg, 92, 0, -4, 0.24f};
constexpr AttackPose kReeled{Limb::None, 0, 0, -25, -0.05f};

float Ease(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

AttackPose Between(const AttackPose& a, const AttackPose& b, float t) {
    return {b.limb, Lerp(a.swing, b.swing, t), Lerp(a.bend, b.bend, t), Lerp(a.lean, b.lean, t),
            Lerp(a.lunge, b.lunge, t)};
}

}  // namespace

AttackPose AttackPose::Of(const Figure& figure) {
    const float t = figure.actionTime;
    if (figure.action == Figure::Action::Reel) return Between({}, kReeled, Ease(t / kReelSeconds));
    if (figure.action != Figure::Action::Kick && figure.action != Figure::Action::Punch) return {};
    const bool kick = figure.action == Figure::Action::Kick;
    const AttackPose& windUp = kick ? kKickWindUp : kPunchWindUp;
    const AttackPose& blow = kick ? kKickBlow : kPunchBlow;
    const AttackPose standing{windUp.limb, 0, 0, 0, 0};
    if (!figure.landed) return Between(standing, windUp, Ease(t / kWindUpSeconds));
    if (t <= kBlowHoldSeconds) return blow;
    return Between(blow, standing, Ease((t - kBlowHoldSeconds) / kRecoverSeconds));
}

LimbCut LimbCut::Of(AttackPose::Limb limb) {
    // The doll's left arm hangs from its shoulder past the elbow to its hand beside the
    // body; its left leg runs from the hip past the knee to the foot, left of the centre.
    if (limb == AttackPose::Limb::Leg) return {0.5f, 0.57f, 1.5f, 0.41f, 0.59f, 0.41f, 0.77f};
    return {0.33f, 0.285f, 0.64f, 0.28f, 0.31f, 0.22f, 0.46f};
}

}  // namespace engine
