/*
 * Runs timed changes of a transform or of a plain value. The functions in namespace tween build a
 * Tween through TweenFactory, add it to a scene's TweenSystem and return the same shared handle,
 * so ease, delay and callback can still be set before the next step. Step calls Advance on each
 * tween, which waits out the delay, reads the start values in Begin, writes the eased value in
 * Apply and calls back through Finish. Ended tweens are only marked during the pass and leave the
 * list after it.
 */
#include "engine/core/Tween.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"

namespace engine {

// Each curve gives 0 at 0 and 1 at 1, but OutBack overshoots between: at 0.5 it gives 1 - 0.338 +
// 0.425, about 1.088. Callers must therefore allow results above 1.
float EaseValue(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5: 2 * 0.25 on the left, -1 + 3 * 0.5 on the right.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
    }
    return t;
}

void Tween::Kill(bool complete) {
    if (finished_) return;
    if (complete) {
        // Needed even for a jump to the end, since LookAt works out its final rotation in Begin. A
        // remaining delay is skipped.
        if (!started_) Begin();
        Apply(1.0f);
        Finish();
    }
    finished_ = true;
}

// Runs when the delay is over, not at creation, so the tween starts from wherever the object is by
// then.
void Tween::Begin() {
    started_ = true;
    GameObject* obj = target_.Get();
    if (!obj) return;
    Transform& t = obj->transform;
    switch (kind_) {
        case Kind::MoveAxis:
        case Kind::Move:
            from_ = local_ ? t.localPosition : t.Position();
            break;
        case Kind::Rotate:
            rotFrom_ = local_ ? t.localRotation : t.Rotation();
            break;
        case Kind::LookAt: {
            rotFrom_ = t.Rotation();
            Vec3 dir = to_ - t.Position();
            // A point at the object's own position gives no direction; the tween then runs its
            // time without turning.
            rotTo_ = dir.SqrLength() > 1e-12f ? Quat::LookRotation(dir) : rotFrom_;
            break;
        }
        case Kind::Scale:
            from_ = t.localScale;
            break;
        case Kind::Value:
            break;
    }
}

void Tween::Apply(float linear) {
    float k = EaseValue(ease_, linear);
    if (kind_ == Kind::Value) {
        if (setter_) setter_(Lerp(valueFrom_, valueTo_, k));
        return;
    }
    GameObject* obj = target_.Get();
    if (!obj) return;
    Transform& t = obj->transform;
    switch (kind_) {
        case Kind::MoveAxis: {
            // Read afresh at each step and changed in one component only, so tweens on other axes
            // of the same object can run alongside.
            Vec3 p = local_ ? t.localPosition : t.Position();
            // The last step writes the goal itself instead of an interpolated value, so no
            // rounding error is left in the final position.
            float v = linear >= 1 ? valueTo_ : Lerp((&from_.x)[axis_], valueTo_, k);
            (&p.x)[axis_] = v;
            local_ ? void(t.localPosition = p) : t.SetPosition(p);
            break;
        }
        case Kind::Move: {
            Vec3 p = linear >= 1 ? to_ : engine::Lerp(from_, to_, k);
            local_ ? void(t.localPosition = p) : t.SetPosition(p);
            break;
        }
        case Kind::Rotate:
        case Kind::LookAt: {
            Quat q = linear >= 1 ? rotTo_ : Slerp(rotFrom_, rotTo_, k);
            // LookAt leaves local_ false, so it writes a world rotation, matching the one Begin
            // read.
            local_ ? void(t.localRotation = q) : t.SetRotation(q);
            break;
        }
        case Kind::Scale:
            t.localScale = linear >= 1 ? to_ : engine::Lerp(from_, to_, k);
            break;
        case Kind::Value:
            break;
    }
}

void Tween::Finish() {
    // Set before the callback runs, so a Kill from inside it returns at once and cannot complete
    // the tween twice.
    finished_ = true;
    if (onComplete_) {
        // Moved out so that whatever the callback captured is released on return, even if someone
        // keeps the handle.
        auto fn = std::move(onComplete_);
        GameObject* target = target_.Get();
        Scene::Guard(target ? target->name : std::string("tween"), "tween completion", fn);
    }
}

bool Tween::Advance(float gameDelta, float realDelta) {
    if (finished_) return false;
    // hasTarget_ tells a tween whose object has gone from one that never had any. The former ends
    // without its completion callback.
    if (hasTarget_ && !target_) {
        finished_ = true;  // its object is gone
        return false;
    }
    float dt = unscaled_ ? realDelta : gameDelta;
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return true;
        // Time left over from the delay counts towards the motion: with 0.1 s to wait and a step
        // of 0.25 s, the tween starts 0.15 s in.
        dt = -delay_;
        delay_ = 0;
    }
    if (!started_) Begin();
    elapsed_ += dt;
    // A duration of zero ends on the first step after the delay, without a division by zero.
    float linear = duration_ <= 0 ? 1.0f : Clamp01(elapsed_ / duration_);
    Apply(linear);
    if (linear >= 1.0f) {
        Finish();
        return false;
    }
    return true;
}

void TweenSystem::Add(TweenHandle tween) {
    // A setter or callback run by Step may start a tween; growing tweens_ at that point would
    // invalidate the iterators of Step's loop.
    if (stepping_) {
        added_.push_back(std::move(tween));
    } else {
        tweens_.push_back(std::move(tween));
    }
}

void TweenSystem::Step(float gameDelta, float realDelta) {
    stepping_ = true;
    // Spares the removal pass when nothing ended. A tween killed after its turn in this pass may
    // stay listed until the next step, where Advance returns false.
    bool ended = false;
    for (auto& t : tweens_)
        if (!t->Advance(gameDelta, realDelta)) ended = true;
    stepping_ = false;
    if (ended) {
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                     [](const TweenHandle& t) { return !t->IsActive(); }),
                      tweens_.end());
    }
    if (!added_.empty()) {
        for (auto& t : added_) tweens_.push_back(std::move(t));
        added_.clear();
    }
}

// Only marks the tweens and runs no completion callbacks, so the lists keep their shape and a
// callback may call this during a step. The waiting list is searched too, as it may hold tweens
// started in the same step.
void TweenSystem::KillAll(const GameObject* target) {
    for (auto& t : tweens_)
        if (t->target_.Get() == target) t->Kill();
    for (auto& t : added_)
        if (t->target_.Get() == target) t->Kill();
}

struct TweenFactory {
    static TweenHandle Make(Transform* t, Tween::Kind kind, float duration) {
        auto tw = std::make_shared<Tween>();
        tw->kind_ = kind;
        tw->duration_ = duration;
        if (t) {
            tw->target_ = Ref<GameObject>(&t->gameObject());
            tw->hasTarget_ = true;
        }
        return tw;
    }
    static TweenHandle Start(TweenHandle tw, Scene& scene) {
        scene.Tweens().Add(tw);
        return tw;
    }
    // The goal goes into valueTo_ rather than to_; axis counts from x, so 2 is z.
    static TweenHandle Axis(Transform& t, int axis, float to, float duration, bool local) {
        auto tw = Make(&t, Tween::Kind::MoveAxis, duration);
        tw->axis_ = axis;
        tw->valueTo_ = to;
        tw->local_ = local;
        return Start(tw, t.gameObject().scene());
    }
    static TweenHandle Move(Transform& t, Vec3 to, float duration, bool local) {
        auto tw = Make(&t, Tween::Kind::Move, duration);
        tw->to_ = to;
        tw->local_ = local;
        return Start(tw, t.gameObject().scene());
    }
    static TweenHandle Rotate(Transform& t, Vec3 euler, float duration, bool local) {
        auto tw = Make(&t, Tween::Kind::Rotate, duration);
        tw->rotTo_ = Quat::Euler(euler);
        tw->local_ = local;
        return Start(tw, t.gameObject().scene());
    }
    static TweenHandle LookAt(Transform& t, Vec3 point, float duration) {
        auto tw = Make(&t, Tween::Kind::LookAt, duration);
        tw->to_ = point;
        return Start(tw, t.gameObject().scene());
    }
    static TweenHandle Scale(Transform& t, Vec3 to, float duration) {
        auto tw = Make(&t, Tween::Kind::Scale, duration);
        tw->to_ = to;
        return Start(tw, t.gameObject().scene());
    }
    static TweenHandle Value(GameObject* owner, float from, float to, float duration,
                             std::function<void(float)> setter) {
        // The transform only serves Make to find the owner, whose destruction then ends the tween.
        // Without an owner the tween joins the current scene, which must exist.
        auto tw = Make(owner ? &owner->transform : nullptr, Tween::Kind::Value, duration);
        tw->valueFrom_ = from;
        tw->valueTo_ = to;
        tw->setter_ = std::move(setter);
        return Start(tw, owner ? owner->scene() : *Scene::Current());
    }
};

namespace tween {
TweenHandle MoveX(Transform& t, float to, float d, bool local) {
    return TweenFactory::Axis(t, 0, to, d, local);
}
TweenHandle MoveY(Transform& t, float to, float d, bool local) {
    return TweenFactory::Axis(t, 1, to, d, local);
}
TweenHandle MoveZ(Transform& t, float to, float d, bool local) {
    return TweenFactory::Axis(t, 2, to, d, local);
}
TweenHandle Move(Transform& t, Vec3 to, float d, bool local) {
    return TweenFactory::Move(t, to, d, local);
}
TweenHandle Rotate(Transform& t, Vec3 euler, float d, bool local) {
    return TweenFactory::Rotate(t, euler, d, local);
}
TweenHandle LookAt(Transform& t, Vec3 point, float d) {
    return TweenFactory::LookAt(t, point, d);
}
TweenHandle Scale(Transform& t, Vec3 to, float d) {
    return TweenFactory::Scale(t, to, d);
}
TweenHandle Value(GameObject* owner, float from, float to, float d,
                  std::function<void(float)> setter) {
    return TweenFactory::Value(owner, from, to, d, std::move(setter));
}
}  // namespace tween

}  // namespace engine
