#include "game/services/UIAdsMotion.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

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

// Whether `box` lies inside `tile` with its corners rounded to radius `r`.
bool Inside(const engine::UiRect& tile, float r, const engine::UiRect& box) {
    const float x0 = tile.x, y0 = tile.y, x1 = tile.x + tile.w, y1 = tile.y + tile.h;
    if (box.x < x0 || box.x + box.w > x1 || box.y < y0 || box.y + box.h > y1) return false;
    for (float px : {box.x, box.x + box.w})
        for (float py : {box.y, box.y + box.h}) {
            // Only a point in a corner's square can miss the arc.
            const float ox = std::clamp(px, x0 + r, x1 - r), oy = std::clamp(py, y0 + r, y1 - r);
            if (px != ox && py != oy && std::hypot(px - ox, py - oy) > r) return false;
        }
    return true;
}

}  // namespace

float UIAdsMotion::Bounded(engine::GameObject* part, float wanted) const {
    if (!part || !tile || wanted <= 1) return wanted;
    const auto* partRect = part->GetComponent<engine::RectTransform>();
    const auto* tileRect = tile->GetComponent<engine::RectTransform>();
    if (!partRect || !tileRect) return wanted;
    // Both as last laid out (nothing yet when nothing draws); the part's box without its
    // own scale, which grows it about its pivot.
    const engine::UiRect& t = tileRect->CanvasRect();
    const engine::UiRect& p = partRect->UnscaledRect();
    if (t.w <= 0 || t.h <= 0 || p.w <= 0 || p.h <= 0) return wanted;
    const float cx = p.x + partRect->pivot.x * p.w, cy = p.y + partRect->pivot.y * p.h;
    auto at = [&](float s) {
        return engine::UiRect{cx + (p.x - cx) * s, cy + (p.y - cy) * s, p.w * s, p.h * s};
    };
    float r = 0;
    if (const auto* face = tile->GetComponent<engine::Image>()) r = face->cornerRadius;
    r = std::min(r, std::min(t.w, t.h) / 2);  // as the panel is drawn
    if (Inside(t, r, at(wanted))) return wanted;
    if (!Inside(t, r, at(1))) return 1;
    float in = 1, out = wanted;
    for (int i = 0; i < 20; ++i) {
        const float mid = (in + out) / 2;
        (Inside(t, r, at(mid)) ? in : out) = mid;
    }
    return in;
}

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
    iconScale = Bounded(icon, iconScale);
    viceScale = Bounded(vice, viceScale);
    ctaScale = Bounded(cta, ctaScale);
    Scale(icon, iconScale);
    Scale(vice, viceScale);
    Scale(cta, ctaScale);
    if (vice) vice->SetActive(state_ == "3 Parts");
}
