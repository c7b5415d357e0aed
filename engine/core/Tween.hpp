#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class GameObject;
class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack, InOutSine };
float EaseValue(Ease ease, float t);

// One running tween. Created through the functions in namespace `tween`; the scene
// advances it in game time (or real time after SetUnscaled) and drops it when it ends,
// when it is killed, or when its target object is destroyed.
class Tween {
  public:
    enum class Kind { MoveAxis, Move, Rotate, LookAt, Scale, Value };

    Tween& OnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    // Runs on real time, so a zero time scale does not hold it (UI animations).
    Tween& SetUnscaled(bool unscaled = true) {
        unscaled_ = unscaled;
        return *this;
    }
    // Stops the tween where it is; with `complete` it jumps to the end and calls back.
    void Kill(bool complete = false);
    bool IsActive() const { return !finished_; }
    float Duration() const { return duration_; }

  private:
    friend class TweenSystem;
    friend struct TweenFactory;

    bool Advance(float gameDelta, float realDelta);  // false once finished
    void Begin();
    void Apply(float t);
    void Finish();

    Kind kind_ = Kind::Move;
    Ref<GameObject> target_;
    bool hasTarget_ = false;
    bool local_ = false;
    int axis_ = 0;
    Vec3 from_, to_;
    Quat rotFrom_, rotTo_;
    float valueFrom_ = 0, valueTo_ = 0;
    std::function<void(float)> setter_;
    std::function<void()> onComplete_;
    float duration_ = 0;
    float elapsed_ = 0;
    float delay_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    bool started_ = false;
    bool finished_ = false;
};

using TweenHandle = std::shared_ptr<Tween>;

class TweenSystem {
  public:
    void Add(TweenHandle tween);
    void Step(float gameDelta, float realDelta);
    void KillAll(const GameObject* target);
    std::size_t Count() const { return tweens_.size(); }
    void Clear() { tweens_.clear(); }

  private:
    std::vector<TweenHandle> tweens_;
    std::vector<TweenHandle> added_;  // tweens started during a step join after it
    bool stepping_ = false;
};

// Tweens of the current scene. "Local" variants work on local position or rotation.
namespace tween {
TweenHandle MoveX(Transform& t, float to, float duration, bool local = false);
TweenHandle MoveY(Transform& t, float to, float duration, bool local = false);
TweenHandle MoveZ(Transform& t, float to, float duration, bool local = false);
TweenHandle Move(Transform& t, Vec3 to, float duration, bool local = false);
// Rotates to the Euler angles (degrees) by the shortest way.
TweenHandle Rotate(Transform& t, Vec3 eulerDegrees, float duration, bool local = false);
// Turns so the forward axis points at `worldPoint`.
TweenHandle LookAt(Transform& t, Vec3 worldPoint, float duration);
TweenHandle Scale(Transform& t, Vec3 to, float duration);
// Drives any value; stops with `owner` when that object is destroyed.
TweenHandle Value(GameObject* owner, float from, float to, float duration,
                  std::function<void(float)> setter);
}  // namespace tween

}  // namespace engine
