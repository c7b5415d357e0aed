#pragma once
#include "engine/ui/DragHandler.hpp"

class MouseOrbitDemo;

// A drag on the fitting room's stage is the pointer's axes of the orbit view that looks
// at the mannequin: a tenth of a unit of axis per canvas unit of travel, right and up
// positive, so a sideways drag takes the view round the mannequin.
class DragTurn : public engine::DragHandler {
  public:
    MouseOrbitDemo* orbit = nullptr;
    static constexpr float kAxisPerUnit = 0.1f;

    void OnDrag(float dx, float dy) override;
};
