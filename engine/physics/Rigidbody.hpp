#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

enum class ForceMode { Force, Impulse, VelocityChange };

// Moves its object by its velocity in game time, under gravity unless kinematic.
class Rigidbody : public Component {
  public:
    Vec3 velocity;
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    // Share of the velocity lost per second once the body has moved, as ground friction
    // would take it: nothing here stands on a floor, so without it an undriven body
    // slides on for ever. Velocity set every frame still moves the body exactly.
    float drag = 0.0f;

    // Force mode spreads the push over one physics step of this length.
    static constexpr float kForceStep = 0.02f;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Pushes away from `center`, strongest there and fading linearly to nothing at
    // `radius`. `upwardsModifier` lowers the centre used for the direction, lifting.
    void AddExplosionForce(float strength, Vec3 center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    void Integrate(float dt, Vec3 gravity);
};

}  // namespace engine
