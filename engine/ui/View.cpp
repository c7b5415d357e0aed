/*
 * Shows and hides a canvas object with one tween that writes both the group's alpha and the
 * object's scale. Show and Hide start it, and when a hide completes it calls OnHidden, which
 * switches a view off but destroys a popup.
 */
#include "engine/ui/View.hpp"

#include "engine/core/Scene.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

void View::Awake() {
    Group();
}

CanvasGroup& View::Group() {
    auto* g = gameObject().GetComponent<CanvasGroup>();
    return g ? *g : gameObject().AddComponent<CanvasGroup>();
}

bool View::IsShown() const {
    return gameObject().ActiveSelf() && !hiding_;
}
bool View::IsAnimating() const {
    return anim_ && anim_->IsActive();
}

void View::Show() {
    bool wasShown = IsShown() && !IsAnimating() && Group().alpha >= 1.0f;
    hiding_ = false;
    gameObject().SetActive(true);
    if (wasShown) return;  // already on screen: nothing to replay
    // A hide interrupted at alpha 0.4 fades back in from 0.4 instead of blinking to 0 first.
    float from = IsAnimating() ? Group().alpha : 0.0f;
    Animate(from, 1.0f, showSeconds, false);
}

void View::Hide() {
    if (!gameObject().ActiveSelf() || hiding_) return;
    hiding_ = true;
    Animate(Group().alpha, 0.0f, hideSeconds, true);
}

void View::Animate(float from, float to, float seconds, bool hiding) {
    if (anim_) anim_->Kill();
    CanvasGroup& group = Group();
    // Set at the start of the animation, so a view that is fading out no longer blocks the
    // pointer.
    group.blocksRaycasts = !hiding;
    Ref<CanvasGroup> groupRef(group);
    Ref<View> self(this);
    Transform& t = transform();
    anim_ = tween::Value(&gameObject(), from, to, seconds, [groupRef, &t, hiding](float a) {
        if (CanvasGroup* g = groupRef.Get()) g->alpha = a;
        // Grows in from 92 %, shrinks out to 96 %.
        float s = hiding ? 0.96f + 0.04f * a : 0.92f + 0.08f * a;
        t.localScale = {s, s, 1};
    });
    anim_->SetUnscaled().SetEase(hiding ? Ease::InQuad : Ease::OutBack);
    if (hiding) {
        anim_->OnComplete([self] {
            if (View* v = self.Get()) v->OnHidden();
        });
    }
}

void View::OnHidden() {
    hiding_ = false;
    // The hide tween ends at 96 % scale, so full size is restored before the object switches off.
    transform().localScale = {1, 1, 1};
    gameObject().SetActive(false);
}

void Popup::OnHidden() {
    scene().Destroy(&gameObject());
}

}  // namespace engine
