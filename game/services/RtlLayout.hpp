#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class Image;
class ProgressBar;
class RectTransform;
class Text;
}  // namespace engine

// Lays a row out right to left when the game speaks Arabic: each listed box moves to the
// mirrored place in its parent, left-aligned texts align right, and bars fill from the
// other end, so a timer runs down towards where the reader starts. Boxes placed by a
// single anchor point (as the screens are built) mirror exactly.
class RtlLayout : public engine::Component {
  public:
    std::vector<engine::RectTransform*> mirrored;
    std::vector<engine::Text*> aligned;
    std::vector<engine::Image*> filled;
    std::vector<engine::ProgressBar*> bars;

    // Whether the game reads right to left: it speaks Arabic.
    static bool RightToLeft();

    // Idempotent: mirrors once for right to left, back once for left to right.
    void Apply(bool rightToLeft);
    bool Applied() const { return applied_; }

  protected:
    void Start() override;

  private:
    bool applied_ = false;
};
