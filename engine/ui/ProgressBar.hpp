#pragma once
#include "engine/ui/Graphic.hpp"

namespace engine {

// A horizontal bar filled to `Value()` of its width.
class ProgressBar : public Graphic {
  public:
    Color backColor = Color(60, 30, 90, 160);
    Color fillColor = Color::Hex(0xFF5FA2);
    bool fillFromEnd = false;  // fill from the right instead

    float Value() const { return value_; }
    void SetValue(float v) { value_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

    ProgressBar() { raycastTarget = false; }

  private:
    float value_ = 0;
};

}  // namespace engine
