/*
 * Scrolls a list by shifting its content's local y inside a clamped range, and stacks children
 * downward while setting the stack's own height.
 */
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

float ScrollRect::MaxOffset() const {
    const auto* view = gameObject().GetComponent<RectTransform>();
    if (!content || !view) return 0;
    return std::max(0.0f, content->size.y - view->size.y);
}

float ScrollRect::Offset() const {
    if (!content) return 0;
    return -content->gameObject().transform.localPosition.y;
}

void ScrollRect::ScrollBy(float dy) {
    if (!content) return;
    GameObject& moved = content->gameObject();
    scene().Tweens().KillAll(&moved);
    // With content 900 tall in a 600 view the range is 0..300: at offset 280 a dy of -50 asks for
    // 330 and stores y = -300.
    Vec3 p = moved.transform.localPosition;
    // A slide may have left the content outside the range; the first touch brings it in.
    p.y = -std::clamp(Offset() - dy, 0.0f, MaxOffset());
    moved.transform.localPosition = p;
}

void VerticalStack::Arrange() {
    auto* own = gameObject().GetComponent<RectTransform>();
    float y = padding;
    for (GameObject* child : gameObject().Children()) {
        if (!child->ActiveSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        rt->anchorMin.y = rt->anchorMax.y = 0;
        rt->pivot.y = 0;
        child->transform.localPosition.y = y;
        y += rt->size.y + spacing;
    }
    // The loop adds one spacing too many: two rows of 100, spacing 10, padding 5 end at 225, so
    // the height is 220.
    if (own) own->size.y = std::max(0.0f, y - spacing + padding);
}

}  // namespace engine
