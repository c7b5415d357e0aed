#include "engine/physics/BoxCollider.hpp"

#include <cmath>
#include <cstring>

#include "engine/core/GameObject.hpp"

namespace engine {

namespace {
// Bit for bit: cheaper than comparing float by float, and a value that only changed its
// sign of zero merely costs one more working out.
bool Same(const void* a, const void* b, std::size_t bytes) {
    return std::memcmp(a, b, bytes) == 0;
}
}  // namespace

bool BoxCollider::PlacementUnchanged() const {
    if (depth_ < 0 || !Same(&center, &keptCenter_, sizeof(Vec3)) ||
        !Same(&size, &keptSize_, sizeof(Vec3)))
        return false;
    // Each level's transform is the parent kept one level below, so the chain of parents
    // alone says that the same transforms place the box.
    const Transform* t = &transform();
    for (int i = 0; i < depth_; ++i) {
        const Placement& p = placement_[static_cast<std::size_t>(i)];
        if (!Same(&t->localPosition, &p.position, sizeof(Vec3)) ||
            !Same(&t->localRotation, &p.rotation, sizeof(Quat)) ||
            !Same(&t->localScale, &p.scale, sizeof(Vec3)))
            return false;
        const Transform* parent = t->Parent();
        if (parent != p.parent) return false;
        t = parent;
    }
    return t == nullptr;
}

Bounds BoxCollider::WorldBounds() const {
    if (PlacementUnchanged()) return kept_;
    kept_ = Compute();
    keptCenter_ = center;
    keptSize_ = size;
    depth_ = 0;
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        if (depth_ == kMaxDepth) {
            depth_ = -1;
            break;
        }
        placement_[static_cast<std::size_t>(depth_++)] =
            Placement{t->Parent(), t->localPosition, t->localScale, t->localRotation};
    }
    return kept_;
}

Bounds BoxCollider::Compute() const {
    const Transform& t = transform();
    Vec3 c = t.TransformPoint(center);
    Vec3 half = Scale(size, t.LossyScale()) * 0.5f;
    Quat q = t.Rotation();
    // Extent of the rotated box along each world axis.
    Vec3 ax = q * Vec3{half.x, 0, 0};
    Vec3 ay = q * Vec3{0, half.y, 0};
    Vec3 az = q * Vec3{0, 0, half.z};
    Vec3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
           std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
           std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    return {c - e, c + e};
}

}  // namespace engine
