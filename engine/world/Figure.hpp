#pragma once
#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

struct Sprite;
class Animator;

// A paper-doll figure drawn facing the camera. Its look is the FigureLayer components of
// its shown descendants, drawn in `order`; its pose comes from the Animator on the same
// object: "Walk" and "Show" (bools), "Dance" (0 none, 1-5), triggers "Fall", "Kick",
// "Punch", "Hit" (the attack's blow lands) and "Die" (drops where it stands). The face
// layer blinks when the face's own Animator gets the trigger "zy".
class Figure : public Component {
  public:
    float height = 1.8f;  // world units, feet to the top of the head
    float width = 0.9f;
    // False for a figure that a FigureView draws on the UI: the world leaves it out.
    bool inWorld = true;

    // The pose, read by the renderer. LateUpdate turns the animator's triggers into a
    // one-shot action with its own clock, so posing does not depend on drawing.
    // Kick and Punch wind up from their trigger until "Hit" lands the blow; Reel is a
    // blow taken.
    enum class Action { None, Fall, Kick, Punch, Die, Reel };
    Action action = Action::None;
    float actionTime = 0;  // game seconds since the action started, or since its blow
    float blinkTime = 0;   // seconds left of the current blink
    // For a Kick or Punch: the blow has landed, and actionTime counts from it.
    bool landed = false;
    // "Kick" is a blow this figure takes (it reels), not one it gives: the rival's.
    bool reelsAtKick = false;

    // Ends a fall or an attack at once: the figure stands again (a level reset).
    void StandUp() {
        action = Action::None;
        landed = false;
    }

  protected:
    void LateUpdate() override;

  private:
    // Lands an attack's blow, and ends the attack or the reel when its time is up.
    void AdvanceAttack(Animator& body);

    Ref<Animator> body_, face_;
    bool looked_ = false;
};

// What a paper doll shows of itself as it turns. `facing` is the cosine of the angle
// between the way the figure faces and the way to whoever looks at it: 1 face on, 0 side
// on, -1 from behind. Past the side it shows its back pictures, drawn mirrored; its width
// narrows with the turn, but never to the edge-on line a flat picture would become.
struct FigureSide {
    static constexpr float kMinWidth = 0.4f;  // of the full width, side on
    bool back = false;
    float width = 1;  // kMinWidth to 1

    static FigureSide Seen(float facing);
};

// The `facing` above of a figure with rotation `rotation`, seen from `toViewer` (the way
// from the figure to the viewer): only the turn about the vertical axis counts. Turned
// a further `extraTurnDegrees` about that axis (a spin of its own). Straight down or up
// from the figure reads as face on.
float FacingToward(Quat rotation, Vec3 toViewer, float extraTurnDegrees = 0);

// One picture of a figure, placed in the figure's box: x, y, w, h are fractions of the
// box, y measured down from the top of the head.
class FigureLayer : public Component {
  public:
    const Sprite* sprite = nullptr;
    const Sprite* blinkSprite = nullptr;  // shown during a blink, for the face
    // Seen from behind: backSprite, painted in the front picture's frame (what lies
    // behind each point of it) and drawn mirrored; without one, the front picture
    // mirrored. A frontOnly layer (the face) is not seen from behind at all.
    const Sprite* backSprite = nullptr;
    bool frontOnly = false;
    float x = 0, y = 0, w = 1, h = 1;
    int order = 0;
    // Which part of the body it follows when posed.
    enum class Part { Body, Head, Legs, Feet, Arms };
    Part part = Part::Body;

    // The picture to draw from that side (nullptr: nothing).
    const Sprite* SpriteSeen(bool back, bool blinking) const {
        if (back) return frontOnly ? nullptr : backSprite ? backSprite : sprite;
        return blinking && blinkSprite ? blinkSprite : sprite;
    }
};

}  // namespace engine
