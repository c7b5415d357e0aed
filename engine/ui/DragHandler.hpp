#pragma once
#include "engine/core/Component.hpp"

namespace engine {

// Takes a press that starts on its object's graphics (or their children's) and hears the
// pointer's motion, in canvas units, until the release. A tap that does not move
// reports nothing. The graphic under the finger must catch the pointer (raycastTarget).
class DragHandler : public Component {
  public:
    virtual void OnDrag(float dx, float dy) = 0;
};

}  // namespace engine
