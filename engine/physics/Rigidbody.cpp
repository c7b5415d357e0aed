#include "engine/physics/Rigidbody.hpp"

#include "engine/core/Scene.hpp"

namespace engine {

void Rigidbody::Awake() {
    scene().Physics().Add(*this);
}
void Rigidbody::OnDestroy() {
    scene().Physics().Remove(*this);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    float m = mass > 0 ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            velocity += force * (kForceStep / m);
            break;
        case ForceMode::Impulse:
            velocity += force / m;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::AddExplosionForce(float strength, Vec3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vec3 pos = transform().Position();
    Vec3 origin = center - Vec3{0, upwardsModifier, 0};
    float dist = Distance(pos, center);
    if (radius > 0 && dist > radius) return;
    float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
    Vec3 dir = (pos - origin).Normalized();
    if (dir.SqrLength() == 0) dir = Vec3::Up();  // at the very centre: straight up
    AddForce(dir * (strength * falloff), mode);
}

void Rigidbody::Integrate(float dt, Vec3 gravity) {
    if (isKinematic || dt == 0) return;
    if (useGravity) velocity += gravity * dt;
    // A body at rest stays exactly put: the round trip through its parents' transforms
    // would creep it by rounding, and costs a walk up the tree both ways.
    const Vec3 step = velocity * dt;
    if (!(step == Vec3{})) transform().SetPosition(transform().Position() + step);
    if (drag > 0) velocity *= 1.0f / (1.0f + drag * dt);
}

}  // namespace engine
