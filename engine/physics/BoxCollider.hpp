#pragma once
#include "engine/physics/Collider.hpp"

namespace engine {

// An axis-aligned box in the object's frame; its world bounds enclose the rotated box.
class BoxCollider : public Collider {
  public:
    Vec3 center;
    Vec3 size = Vec3::One();

    Bounds WorldBounds() const override;
};

}  // namespace engine
