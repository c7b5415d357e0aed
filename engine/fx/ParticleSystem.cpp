/*
 * Emits particles into one array and ages them there. Play restarts the emission clock and sends
 * the burst; Update moves the live particles first and emits afterwards, so new ones stay at their
 * origin until the next update. Live particles go on moving after emission ends.
 */
#include "engine/fx/ParticleSystem.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

void ParticleSystem::Awake() {
    particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    emitting_ = true;
    emitTime_ = 0;
    emitCarry_ = 0;
    Emit(burst);
}

void ParticleSystem::Stop() {
    emitting_ = false;
}
void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    Vec3 origin = transform().Position();
    // At the cap the rest of the request is dropped, not saved for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Vec3 dir{Random::Range(-spread, spread), 1.0f, Random::Range(-spread, spread)};
        Particle p;
        p.position = origin;
        p.velocity = dir.Normalized() * (speed * Random::Range(0.6f, 1.0f));
        p.life = lifetime * Random::Range(0.7f, 1.0f);
        p.size = size;
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    float dt = scene().DeltaTime();
    if (dt <= 0) return;
    Vec3 g = scene().Physics().gravity * gravityScale;
    // One pass ages and moves them and closes up over the spent ones, in order; each is
    // written back whether kept or not, which is cheaper than a branch.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        particles_[kept] = p;
        // A spent particle does not advance kept, so the next one overwrites it: of A, B and C
        // with B spent, C lands in B's place.
        kept += p.age >= p.life ? 0 : 1;
    }
    particles_.resize(kept);
    if (!emitting_) return;
    emitTime_ += dt;
    if (rate > 0) {
        emitCarry_ += rate * dt;
        // The fraction is carried over so that low rates still add up: 20 per second at 0.0625 s
        // makes 1.25 a step, hence 1, 1, 1, then 2.
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    if (emitTime_ >= duration) {
        if (loop) {
            emitTime_ = 0;
            Emit(burst);
        } else {
            emitting_ = false;
        }
    }
}

}  // namespace engine
