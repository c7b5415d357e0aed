#pragma once
#include "engine/core/Object.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

class Figure;

// Draws a paper-doll figure inside its rectangle on the UI, standing on the bottom edge
// and as tall as fits, instead of in the world (give the figure inWorld = false). The
// figure's turn about its vertical axis shows as the doll narrowing to a side view and
// widening again, mirrored from behind.
class FigureView : public Graphic {
  public:
    Ref<Figure> figure;

    FigureView() { raycastTarget = false; }
};

}  // namespace engine
