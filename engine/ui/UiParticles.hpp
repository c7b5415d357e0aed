#pragma once
#include "engine/ui/Graphic.hpp"

namespace engine {

class ParticleSystem;

// Draws a particle system on the canvas instead of in the world: each particle at its
// offset from the emitter, in canvas units (y down), as a star of its size that fades
// over its life, tinted by the system's colour. The world's renderer leaves a system
// with one of these alone.
class UiParticles : public Graphic {
  public:
    const ParticleSystem* system = nullptr;
};

}  // namespace engine
