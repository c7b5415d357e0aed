#pragma once
#include <cstdint>

namespace engine {

// The game's one random generator (xoshiro256**), seedable for reproducible runs.
class Random {
  public:
    static void Seed(std::uint64_t seed);
    // Integer in [lower, upper): the upper bound is excluded. Gives `lower` when the
    // range is empty.
    static int Range(int lower, int upper);
    // Float in [lower, upper]: both bounds can come out.
    static float Range(float lower, float upper);
    // Float in [0, 1].
    static float Value() { return Range(0.0f, 1.0f); }
    static std::uint64_t Next();

    struct State {
        std::uint64_t s[4];
    };
    static State Save();
    static void Restore(const State& state);
};

}  // namespace engine
