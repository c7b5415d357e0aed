#pragma once

namespace engine {

class Figure;

// How a kicking, punching or reeling figure stands, read by the renderer. The striking
// limb is the one on the side of the target (the way the figure faces, as the camera
// sees it); it swings about its joint (shoulder, hip), outward from hanging straight
// down, so 90 degrees points it straight at the target, and bends at the elbow or knee,
// further the same way.
struct AttackPose {
    enum class Limb { None, Arm, Leg };
    Limb limb = Limb::None;
    float swing = 0;  // degrees
    float bend = 0;   // degrees, of the forearm or shin from the line of the limb
    float lean = 0;   // degrees about the feet, toward the target (negative: away)
    float lunge = 0;  // of the figure's width, toward the target

    // Punch: the elbow raised toward the target and the fist cocked back by the head
    // while the body leans away, until the blow lands and snaps the arm straight out at
    // the target. Kick: the knee raised, then the leg driven straight out. Both hold the
    // blow a moment and stand again; a reel throws the body back from the blow.
    static AttackPose Of(const Figure& figure);
};

// Where a striking limb is cut from the doll, in fractions of the figure's box (y down
// from the top of the head), for the limb on the box's left; the right one mirrors it.
// The limb is all that lies left of `inner` between `top` and `bottom`; it turns about
// the joint, and what lies below `bendY` turns again about the bend (elbow, knee).
struct LimbCut {
    float inner, top, bottom;
    float jointX, jointY;
    float bendX, bendY;

    static LimbCut Of(AttackPose::Limb limb);
};

}  // namespace engine
