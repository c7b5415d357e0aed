#pragma once
#include "engine/core/Component.hpp"

namespace engine {

// Canvas units: the 1080 x 1920 reference canvas, x right, y down, origin top-left.
struct UiPoint {
    float x = 0, y = 0;
};

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(float px, float py) const {
        return px >= x && px <= x + w && py >= y && py <= y + h;
    }
    float CenterX() const { return x + w * 0.5f; }
    float CenterY() const { return y + h * 0.5f; }
};

// Places a UI object inside its parent's rectangle. The anchors are fractions of the
// parent's rectangle; `size` is added to the anchored box (so with both anchors equal it
// is the plain size). The object's transform.localPosition moves the pivot from its
// anchored spot and transform.localScale scales it, and its children, about the pivot,
// so the ordinary tweens animate UI as well.
class RectTransform final : public Component {
  public:
    UiPoint anchorMin{0.5f, 0.5f};
    UiPoint anchorMax{0.5f, 0.5f};
    UiPoint pivot{0.5f, 0.5f};
    UiPoint size{100, 100};

    // Common set-ups.
    RectTransform& Centered(float w, float h, float offsetX = 0, float offsetY = 0);
    RectTransform& Stretch(float inset = 0);  // fills the parent
    RectTransform& Anchored(UiPoint anchor, float w, float h, float offsetX = 0,
                            float offsetY = 0);  // pivot = anchor

    // Where the object was drawn last layout, in canvas units (scale applied).
    const UiRect& CanvasRect() const { return canvasRect_; }
    // The same without the object's own scale: the box that scale grows about.
    const UiRect& UnscaledRect() const { return unscaledRect_; }

  private:
    friend class UiRoot;
    UiRect canvasRect_;
    UiRect unscaledRect_;
};

}  // namespace engine
