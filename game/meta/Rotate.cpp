#include "game/meta/Rotate.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

void Rotate::Start() {
    const engine::Vec3 angles = transform().LocalEulerAngles();
    x_ = angles.x;
    y_ = angles.y;
    z_ = angles.z;
}

void Rotate::Update() {
    // Our own running angle: reading it back from the rotation would jump where the
    // Euler decomposition flips.
    y_ += kDegreesPerSecond * engine::Time::DeltaTime();
    if (y_ >= 360) y_ -= 360;
    transform().SetLocalEulerAngles({x_, y_, z_});
}
