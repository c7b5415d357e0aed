/*
 * Turns the animator's triggers into a timed action in each LateUpdate and starts blinks from the
 * face's animator.
 */
#include "engine/world/Figure.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

namespace {
constexpr float kBlinkSeconds = 0.14f;
}

void Figure::LateUpdate() {
    float dt = scene().DeltaTime();
    actionTime += dt;
    if (blinkTime > 0) blinkTime -= dt;
    // The animators are looked up once, on the first update, and the face is taken from the first
    // child as it is then.
    if (!looked_) {
        looked_ = true;
        body_ = Ref<Animator>(gameObject().GetComponent<Animator>());
        if (gameObject().ChildCount() > 0)
            face_ = Ref<Animator>(gameObject().Child(0).GetComponent<Animator>());
    }
    Animator* body = body_.Get();
    if (body) {
        // One trigger at most starts an action per frame, with Fall tested first and Die last.
        if (body->ConsumeTrigger("Fall")) {
            action = Action::Fall;
            actionTime = 0;
        } else if (body->ConsumeTrigger("Kick")) {
            action = Action::Kick;
            actionTime = 0;
        } else if (body->ConsumeTrigger("Punch")) {
            action = Action::Punch;
            actionTime = 0;
        } else if (body->ConsumeTrigger("Die")) {
            action = Action::Die;
            actionTime = 0;
        }
        // A fallen figure stays down until it walks or dances again (a new level).
        if ((action == Action::Fall || action == Action::Die) &&
            (body->GetBool("Walk") || body->GetInteger("Dance") > 0) && actionTime > 0.5f)
            action = Action::None;
        // By 0.8 s the renderer's kick (0.6 s) and punch (0.5 s) have swung back, so clearing the
        // action causes no jump.
        if ((action == Action::Kick || action == Action::Punch) && actionTime > 0.8f)
            action = Action::None;
    }
    if (Animator* face = face_.Get())
        if (face->ConsumeTrigger("zy")) blinkTime = kBlinkSeconds;
}

}  // namespace engine
