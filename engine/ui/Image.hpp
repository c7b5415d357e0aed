#pragma once
#include "engine/ui/Graphic.hpp"

namespace engine {

struct Sprite;

// A picture, or a rounded panel when no sprite is set. The fill fraction crops the
// picture from one side, for bars and timers.
class Image final : public Graphic {
  public:
    enum class Fill { None, Horizontal, Vertical };

    const Sprite* sprite = nullptr;
    Fill fillMethod = Fill::None;
    bool fillFromEnd = false;  // fill from the right / bottom instead
    bool preserveAspect = false;
    float cornerRadius = 0;  // panels without a sprite
    bool shadow = false;

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
