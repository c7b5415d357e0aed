#pragma once
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

// A simple emitter: a burst at play, then a steady rate while playing; particles fly
// in world space under gravity and fade over their lifetime. Runs in game time.
class ParticleSystem : public Component {
  public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float life = 1;
        float size = 0.2f;
    };

    bool playOnAwake = true;
    bool loop = false;
    float duration = 1.0f;  // seconds of emission per play
    int burst = 20;         // particles emitted at once on Play
    float rate = 0.0f;      // particles per second while emitting
    float lifetime = 1.0f;
    float speed = 3.0f;
    float spread = 1.0f;  // 0 straight up, 1 any upward direction
    float size = 0.2f;
    float gravityScale = 1.0f;
    Color color = Color::Hex(0xFFFFFF);
    int maxParticles = 256;

    void Play();
    void Stop();  // stops emitting; live particles finish their life
    void Clear();
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Emit(int count);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitTime_ = 0;
    float emitCarry_ = 0;
};

}  // namespace engine
