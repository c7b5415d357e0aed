#pragma once
#include "engine/core/Component.hpp"

namespace engine {

class RectTransform;

// A vertical list the player drags or scrolls with the mouse wheel. It moves `content`
// (a child taller than this object's rectangle, anchored at its top) up and down between
// its top edge and its bottom edge. Put a RectMask on the same object to clip the rows.
// Scrolling by hand stops any tween that is moving the content.
class ScrollRect final : public Component {
  public:
    RectTransform* content = nullptr;
    // Canvas units per wheel notch.
    float wheelStep = 120;

    // Moves the content by `dy` canvas units (positive: down, toward the top of the list).
    void ScrollBy(float dy);
    // How far the content can move up: its height beyond this object's.
    float MaxOffset() const;
    // Now scrolled this far from the top, 0..MaxOffset().
    float Offset() const;
};

// Stacks its object's children from the top, each at its own height plus `spacing`, and
// sizes its object's height to fit them. Children keep their horizontal placement.
class VerticalStack final : public Component {
  public:
    float spacing = 0;
    float padding = 0;

    // Places the children now; the UI root also calls it on every layout.
    void Arrange();
};

}  // namespace engine
