#include "game/screens/WheelFaces.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"

void WheelFaces::Place() {
    if (!disc) return;
    // The disc's z turns it counter-clockwise on screen: a sector drawn at `angle` shows
    // at `angle` minus the turn, clockwise from the top.
    const float turn = disc->transform.LocalEulerAngles().z;
    for (const Face& face : faces) {
        if (!face.picture) continue;
        const float a = (face.angle - turn) * 3.14159265f / 180.0f;
        face.picture->transform.localPosition = {radius * std::sin(a), -radius * std::cos(a), 0};
    }
}
