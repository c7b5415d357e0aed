#include "engine/core/Transform.hpp"

#include <stdexcept>

#include "engine/core/GameObject.hpp"

namespace engine {

std::size_t Transform::ChildCount() const {
    return owner_->ChildCount();
}

Transform& Transform::Child(std::size_t index) const {
    return owner_->Child(index).transform;
}

Vec3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = Parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? (p->Rotation() * localRotation).Normalized() : localRotation;
}

void Transform::SetRotation(Quat world) {
    const Transform* p = Parent();
    localRotation = p ? (p->Rotation().Inverse() * world).Normalized() : world.Normalized();
}

Vec3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p ? Scale(p->LossyScale(), localScale) : localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->Parent())
        p = t->localRotation * Scale(t->localScale, p) + t->localPosition;
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* p = Parent();
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vec3 v = localRotation.Inverse() * (inParent - localPosition);
    auto safe = [](float s) { return s == 0 ? 1.0f : s; };
    return {v.x / safe(localScale.x), v.y / safe(localScale.y), v.z / safe(localScale.z)};
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
    Vec3 dir = worldPoint - Position();
    if (dir.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::Translate(Vec3 delta, Space space) {
    Vec3 worldDelta = space == Space::Self ? Rotation() * delta : delta;
    SetPosition(Position() + worldDelta);
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Quat q = Quat::Euler(eulerDegrees);
    if (space == Space::Self) {
        localRotation = (localRotation * q).Normalized();
    } else {
        SetRotation(q * Rotation());
    }
}

}  // namespace engine
