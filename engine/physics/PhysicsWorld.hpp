#pragma once
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/Collider.hpp"

namespace engine {

class Collider;
class Rigidbody;

// Integrates rigid bodies and reports trigger entries. A pair of colliders of which at
// least one is a trigger reports OnTriggerEnter to both objects once per entry: when
// they start overlapping, or overlap again after separating or being switched off.
class PhysicsWorld {
  public:
    Vec3 gravity{0, -9.81f, 0};

    void Step(float gameDelta);
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    std::size_t ContactCount() const { return contacts_.size(); }

  private:
    using Pair = std::pair<Collider*, Collider*>;
    static bool Touches(const Collider& a, const Collider& b);

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Pair> contacts_;  // sorted
    std::vector<Pair> scratch_;
    std::vector<Pair> entered_;
};

}  // namespace engine
