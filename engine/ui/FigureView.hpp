#pragma once
#include "engine/core/Object.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

class Figure;
class GameObject;

// Draws a paper-doll figure inside its rectangle on the UI, standing on the bottom edge
// and as tall as fits, instead of in the world (give the figure inWorld = false). It is
// seen from `viewer` (an object going round it), or without one from the front of the
// screen, as a figure turned 180 degrees faces: turning shows as the doll narrowing
// towards the side and widening again into its back view (FigureSide).
class FigureView : public Graphic {
  public:
    Ref<Figure> figure;
    Ref<GameObject> viewer;

    FigureView() { raycastTarget = false; }
};

}  // namespace engine
