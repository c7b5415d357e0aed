#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The special offer panel: one untouched piece for diamonds. The wardrobe fills in the
// piece it offers; the claim grants piece `r`.
class SpecialOffer : public engine::Component {
  public:
    engine::Image* cloth = nullptr;
    engine::Text* money = nullptr;
    int r = -1;
};
