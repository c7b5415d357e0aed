/*
 * Fills in anchors, pivot, size and offset for common placements and returns the same object for
 * chaining.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

RectTransform& RectTransform::Centered(float w, float h, float offsetX, float offsetY) {
    return Anchored({0.5f, 0.5f}, w, h, offsetX, offsetY);
}

RectTransform& RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // The size is added to the anchored box: an inset of 20 gives -40, so a 1080 wide parent
    // yields 1040.
    size = {-2 * inset, -2 * inset};
    transform().localPosition = {0, 0, 0};
    return *this;
}

RectTransform& RectTransform::Anchored(UiPoint anchor, float w, float h, float offsetX,
                                       float offsetY) {
    anchorMin = anchorMax = pivot = anchor;
    size = {w, h};
    transform().localPosition = {offsetX, offsetY, 0};
    return *this;
}

}  // namespace engine
