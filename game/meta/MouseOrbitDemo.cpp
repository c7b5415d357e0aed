#include "game/meta/MouseOrbitDemo.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody.hpp"

void MouseOrbitDemo::AddPointerAxes(float dx, float dy) {
    mouseX += dx;
    mouseY += dy;
}

void MouseOrbitDemo::ResetAngles() {
    // Before the first frame the angles are still to be taken from the rotation.
    if (!started) return;
    x = startX;
    y = startY;
    mouseX = mouseY = 0;
}

void MouseOrbitDemo::Start() {
    const engine::Vec3 angles = transform().EulerAngles();
    // A tilt up reads back as 330 degrees, which the limits would take for a tilt down.
    x = startX = angles.y;
    y = startY = angles.x > 180 ? angles.x - 360 : angles.x;
    started = true;
    if (auto* body = GetComponent<engine::Rigidbody>()) body->freezeRotation = true;
}

void MouseOrbitDemo::LateUpdate() {
    if (!target) return;
    x += mouseX * xSpeed * 0.02f;
    y -= mouseY * ySpeed * 0.02f;
    mouseX = mouseY = 0;
    // Wrapped once, then held to the limits.
    if (y < -360) y += 360;
    if (y > 360) y -= 360;
    y = std::clamp(y, yMinLimit, yMaxLimit);
    const engine::Quat rotation = engine::Quat::Euler(y, x, 0);
    transform().SetRotation(rotation);
    transform().SetPosition(target->Position() + rotation * engine::Vec3{0, 0, -distance});
}
