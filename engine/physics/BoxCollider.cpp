#include "engine/physics/BoxCollider.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"

namespace engine {

Bounds BoxCollider::WorldBounds() const {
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
