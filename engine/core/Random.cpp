/*
 * Draws from one generator state shared by all callers, so each draw shifts what later callers
 * get, while the same seed or restored state repeats the sequence.
 */
#include "engine/core/Random.hpp"

namespace engine {

namespace {
Random::State g_state = {
    {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull}};

// `k` must be 1 to 63, since shifting by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    // Each call advances the seed, so the four words differ and cannot all be zero, a state that
    // Next would never leave.
    for (auto& word : g_state.s) word = SplitMix(seed);
}

std::uint64_t Random::Next() {
    auto& s = g_state.s;
    std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int lower, int upper) {
    if (upper <= lower) return lower;
    // Widened first, as the difference of two ints can overflow an int. Range(3, 6) has span 3 and
    // gives 3, 4 or 5.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(upper) - lower);
    // Rejection keeps every value equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t x;
    do {
        x = Next();
    } while (x >= limit);
    return static_cast<int>(lower + static_cast<std::int64_t>(x % span));
}

// Takes exactly one draw, unlike the int version, which takes none when the range is empty.
float Random::Range(float lower, float upper) {
    // 24 random bits over 2^24 - 1 steps so that both ends are reachable.
    double u = static_cast<double>(Next() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(lower + (upper - lower) * u);
}

Random::State Random::Save() {
    return g_state;
}
void Random::Restore(const State& state) {
    g_state = state;
}

}  // namespace engine
