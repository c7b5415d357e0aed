#pragma once
#include "engine/ui/DragHandler.hpp"

namespace engine {
class Transform;
}

// A sideways drag on the fitting room's mannequin turns it about its vertical axis, the
// way an orbit view turns with the pointer: degrees follow the pointer's travel (the
// orbit's 250 x 0.02 per unit of pointer axis, at a tenth of a degree of axis per canvas
// unit); a drag up or down does nothing.
class DragTurn : public engine::DragHandler {
  public:
    engine::Transform* target = nullptr;
    float xSpeed = 250;
    static constexpr float kAxisPerUnit = 0.1f;

    void OnDrag(float dx, float dy) override;
};
