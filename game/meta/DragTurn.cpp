#include "game/meta/DragTurn.hpp"

#include "engine/core/Transform.hpp"

void DragTurn::OnDrag(float dx, float /*dy*/) {
    if (!target) return;
    // Turned as a whole rotation, not by writing the y angle back: the Euler
    // decomposition flips x and z by 180 past a half turn.
    target->localRotation =
        engine::Quat::Euler(0, dx * kAxisPerUnit * xSpeed * 0.02f, 0) * target->localRotation;
}
