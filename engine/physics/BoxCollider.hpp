#pragma once
#include <array>

#include "engine/physics/Collider.hpp"

namespace engine {

class Transform;

// An axis-aligned box in the object's frame; its world bounds enclose the rotated box.
class BoxCollider : public Collider {
  public:
    Vec3 center;
    Vec3 size = Vec3::One();

    // Most trigger volumes (gate signs, the finish) never move: the bounds are kept and
    // only worked out again when the box or a transform that places it has changed.
    Bounds WorldBounds() const override;

  private:
    // What placed the box when the bounds were last worked out, from its own transform
    // up to the root.
    struct Placement {
        const Transform* parent = nullptr;
        Vec3 position, scale;
        Quat rotation;
    };
    static constexpr int kMaxDepth = 6;  // deeper boxes are worked out every time

    bool PlacementUnchanged() const;
    Bounds Compute() const;

    mutable std::array<Placement, kMaxDepth> placement_{};
    mutable int depth_ = -1;  // levels in placement_; -1: nothing kept
    mutable Vec3 keptCenter_, keptSize_;
    mutable Bounds kept_;
};

}  // namespace engine
