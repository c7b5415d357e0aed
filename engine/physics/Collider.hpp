#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

struct Bounds {
    Vec3 min, max;
    bool Overlaps(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    bool Contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
               p.z <= max.z;
    }
};

// A volume that touches others. Switching it off (SetEnabled(false)) stops it touching.
class Collider : public Component {
  public:
    bool isTrigger = false;
    virtual Bounds WorldBounds() const = 0;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    // As the physics saw it at its last step. A pair of which neither has changed since
    // keeps its contact state untested: most volumes stand still.
    Bounds seenBounds_;
    bool seenLive_ = false;
    bool seenTrigger_ = false;
    bool changed_ = true;  // at the last step: it moved, woke, or turned (non-)trigger
};

}  // namespace engine
