#pragma once
#include "engine/core/Component.hpp"

namespace engine {

// Clips everything below its object to the object's rectangle, for drawing and for
// taps: a row scrolled out of a list is neither seen nor pressed.
class RectMask final : public Component {};

}  // namespace engine
