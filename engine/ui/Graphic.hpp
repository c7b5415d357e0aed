#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

namespace engine {

// Something the UI draws in its object's rectangle. A graphic with raycastTarget set
// catches the pointer: taps go to the button it belongs to, or stop there.
class Graphic : public Component {
  public:
    Color color = Color::Hex(0xFFFFFF);
    bool raycastTarget = true;
};

// Fades and gates a whole subtree (views and popups use it for their animations).
class CanvasGroup final : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
