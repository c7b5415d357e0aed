/*
 * Plays one of three looping clips on the panel by writing positions and scales directly. Update
 * picks up triggers, advances the clip time and calls Pose, which works out the whole pose from
 * `state_` and `time_` alone. A part the current clip leaves out therefore returns to its rest
 * value by itself. Start must run first, since the shake is added to the position it records.
 */
#include "game/services/UIAdsMotion.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

namespace {

constexpr float kPi = 3.14159265f;

// 0 outside [from, to], rising to 1 and back inside it.
float Bump(float t, float from, float to) {
    if (t < from || t > to) return 0;
    return std::sin(kPi * (t - from) / (to - from));
}

void Scale(engine::GameObject* o, float s) {
    if (o) o->transform.localScale = {s, s, 1};
}

}  // namespace

void UIAdsMotion::Start() {
    // The layout places UI objects through their local position: shake about that spot.
    if (content) restX_ = content->transform.localPosition.x;
    Pose();
}

void UIAdsMotion::Update() {
    if (animator) {
        for (const char* clip : {"Shake", "2 Parts", "3 Parts"}) {
            if (animator->ConsumeTrigger(clip)) {
                state_ = clip;
                time_ = 0;
            }
        }
    }
    time_ += scene().DeltaTime();
    Pose();
}

void UIAdsMotion::Pose() {
    const float t = std::fmod(time_, kCycleSeconds);
    float shake = 0, iconScale = 1, viceScale = 1, ctaScale = 1;
    // The shake swings five times a second and fades to nothing at 0.6 s: at t = 0.05 the sine is
    // 1, giving 14 * (1 - 0.083), about 12.8.
    if (state_ == "Shake") {
        shake = t < 0.6f ? std::sin(t * 2 * kPi * 5) * 14 * (1 - t / 0.6f) : 0;
    } else if (state_ == "2 Parts") {
        iconScale += 0.10f * Bump(t, 0.0f, 0.6f);
        ctaScale += 0.12f * Bump(t, 0.6f, 1.2f);
    } else if (state_ == "3 Parts") {
        iconScale += 0.10f * Bump(t, 0.0f, 0.6f);
        viceScale += 0.25f * Bump(t, 0.6f, 1.2f);
        ctaScale += 0.12f * Bump(t, 1.2f, 1.8f);
    }
    if (content) content->transform.localPosition.x = restX_ + shake;
    Scale(icon, iconScale);
    Scale(vice, viceScale);
    Scale(cta, ctaScale);
    if (vice) vice->SetActive(state_ == "3 Parts");
}
