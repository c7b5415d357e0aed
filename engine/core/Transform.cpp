/*
 * Works out world values from the local fields by walking the parent chain on each call; nothing
 * is kept, so a change to an ancestor shows in the next read. Setters go the other way: they bring
 * the world value into the parent's space and store it in the local field.
 */
#include "engine/core/Transform.hpp"

#include <stdexcept>

#include "engine/core/GameObject.hpp"

namespace engine {

namespace {
// Calls fn on each transform from the root down to `leaf`: world rotation, scale and the
// way back from world space are built parents first. A loop rather than a recursion,
// which costs twice as much at the depths scenes have.
template <class F>
void FromRoot(const Transform& leaf, F&& fn) {
    constexpr int kRoom = 32;
    const Transform* chain[kRoom];
    int n = 0;
    const Transform* t = &leaf;
    // The leaf comes first in the array, so counting down hands out the topmost transform first.
    // With 40 levels the lowest 32 fill it and the recursion deals with the 8 above.
    for (; t && n < kRoom; t = t->Parent()) chain[n++] = t;
    if (t) FromRoot(*t, fn);  // deeper than the room: the part above goes first
    while (n > 0) fn(*chain[--n]);
}
}  // namespace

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
    if (!Parent()) return localRotation;
    Quat q;
    bool root = true;
    FromRoot(*this, [&](const Transform& t) {
        // Normalized at each level so that rounding does not build up down the chain.
        q = root ? t.localRotation : (q * t.localRotation).Normalized();
        root = false;
    });
    return q;
}

void Transform::SetRotation(Quat world) {
    const Transform* p = Parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation = p ? (p->Rotation().Inverse() * world).Normalized() : world.Normalized();
}

Vec3 Transform::LossyScale() const {
    if (!Parent()) return localScale;
    Vec3 s;
    bool root = true;
    FromRoot(*this, [&](const Transform& t) {
        s = root ? t.localScale : Scale(s, t.localScale);
        root = false;
    });
    return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->Parent())
        p = t->localRotation * Scale(t->localScale, p) + t->localPosition;
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = world;
    FromRoot(*this, [&p](const Transform& t) {
        // Undoes TransformPoint's steps in reverse order: offset, rotation, then scale.
        Vec3 v = t.localRotation.Inverse() * (p - t.localPosition);
        // A flattened axis cannot be undone; dividing by 1 there keeps the result finite.
        auto safe = [](float s) { return s == 0 ? 1.0f : s; };
        p = {v.x / safe(t.localScale.x), v.y / safe(t.localScale.y), v.z / safe(t.localScale.z)};
    });
    return p;
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
    Vec3 dir = worldPoint - Position();
    // Within a millionth of a unit there is no usable direction, so the rotation stays.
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
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        localRotation = (localRotation * q).Normalized();
    } else {
        SetRotation(q * Rotation());
    }
}

}  // namespace engine
