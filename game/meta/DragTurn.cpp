#include "game/meta/DragTurn.hpp"

#include "game/meta/MouseOrbitDemo.hpp"

void DragTurn::OnDrag(float dx, float dy) {
    // Canvas y grows downwards; the pointer's axis grows upwards.
    if (orbit) orbit->AddPointerAxes(dx * kAxisPerUnit, -dy * kAxisPerUnit);
}
