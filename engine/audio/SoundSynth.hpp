#pragma once
#include <vector>

namespace engine {

// The game's sounds, made from oscillators and noise. Each call returns mono samples
// in -1..1 at `rate`; the same rate always gives the same samples.
class SoundSynth {
  public:
    // A bright four-chord loop; its end runs seamlessly into its start.
    static std::vector<float> Music(int rate);
    // Falling into the pool: a splash with a few droplets.
    static std::vector<float> Splash(int rate);
    // A short rising "woo" over a whoosh, for a modest result.
    static std::vector<float> Woo(int rate);
    // A crowd cheering and clapping, for a strong result.
    static std::vector<float> Crowd(int rate);
    // A soft button pop.
    static std::vector<float> Click(int rate);
};

}  // namespace engine
