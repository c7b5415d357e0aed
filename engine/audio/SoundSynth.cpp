/*
 * Builds each sound as a mono float buffer at the caller's sample rate, from sine, triangle and
 * sawtooth waves, filtered noise and decaying envelopes. Each generator sizes its buffer in
 * seconds, adds its layers sample by sample and lastly scales the loudest sample to a fixed peak,
 * so the gains inside only set the balance between layers. Phases count turns, not radians. Noise
 * comes from fixed seeds and is drawn in sequence, so an extra draw in one layer changes the noise
 * of those after it.
 */
#include "engine/audio/SoundSynth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Deterministic noise so every run sounds (and tests hear) the same.
struct Noise {
    std::uint32_t state;
    // A zero state would stay zero through every shift and xor, so seed 0 becomes 1.
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 1u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }
};

// Sine from a table: synthesis runs at start-up and must stay within a few ms.
float FastSin(float phase01) {
    static const std::array<float, 1024> table = [] {
        std::array<float, 1024> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = std::sin(kTwoPi * static_cast<float>(i) / static_cast<float>(t.size()));
        return t;
    }();
    float p = phase01 - std::floor(phase01);
    // A quarter turn gives index 256, the peak of the sine. The mask is for a tiny negative phase,
    // where p rounds up to 1.0 and the index of 1024 has to become 0.
    return table[static_cast<std::size_t>(p * 1024.0f) & 1023u];
}

float NoteHz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

struct OnePole {
    float a = 0.0f, z = 0.0f;
    // Leaves z alone, so the cutoff can move during a sound without a jump. At 22050 Hz a cutoff
    // of 900 Hz gives a of about 0.23, the share of the gap to the input closed per sample.
    void SetCutoff(float hz, int rate) {
        a = 1.0f - std::exp(-kTwoPi * hz / static_cast<float>(rate));
    }
    float Low(float x) { return z += a * (x - z); }
    // Advances the same state as Low, so call just one of them per sample on a given filter.
    float High(float x) { return x - Low(x); }
};

void Normalize(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::fabs(v));
    // A silent buffer has no peak to scale by; leaving here avoids dividing by zero.
    if (m <= 0.0f) return;
    float k = peak / m;
    for (float& v : s) v *= k;
}

// Adds a plucked note into a looping buffer: tails that run past the end wrap round.
void AddNote(std::vector<float>& buf, int rate, std::size_t start, float hz, float seconds,
             float gain, float decay, float brightness) {
    std::size_t n = static_cast<std::size_t>(seconds * static_cast<float>(rate));
    float phase = 0.0f, step = hz / static_cast<float>(rate);
    // Exponential decay as a running product: no exp() per sample.
    const float fall = std::exp(-decay / static_cast<float>(rate));
    // The attack climbs from 0 to 1 in 1/200 s, about 110 samples at 22050 Hz, which keeps the
    // note from starting with a click.
    const float rise = 200.0f / static_cast<float>(rate);
    float env = 1.0f, attack = 0.0f;
    std::size_t at = start % buf.size();
    for (std::size_t i = 0; i < n; ++i) {
        attack = std::min(1.0f, attack + rise);
        // Triangle between -1 and 1: phase 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
        float tri = 4.0f * std::fabs(phase - std::floor(phase + 0.5f)) - 1.0f;
        float v = (1.0f - brightness) * FastSin(phase) + brightness * tri;
        buf[at] += v * attack * env * gain;
        if (++at == buf.size()) at = 0;
        env *= fall;
        phase += step;
        // Keeps the phase small, so float precision holds through long notes. One subtraction is
        // enough while hz is below the rate.
        if (phase >= 1.0f) phase -= 1.0f;
    }
}

}  // namespace

std::vector<float> SoundSynth::Music(int rate) {
    constexpr float kBpm = 120.0f;
    constexpr int kBars = 4;
    const float beat = 60.0f / kBpm;
    const std::size_t beatSamples = static_cast<std::size_t>(beat * static_cast<float>(rate));
    // At 22050 Hz a beat is 11025 samples and the loop 176400, or 8 s. The layers below wrap at
    // the buffer's end, so tails carry over into the repeat.
    std::vector<float> buf(beatSamples * 4 * kBars, 0.0f);
    // I - V - vi - IV in C major, the happiest progression there is.
    const int roots[kBars] = {48, 43, 45, 41};
    const int chords[kBars][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}};
    const int arp[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int bar = 0; bar < kBars; ++bar) {
        std::size_t barStart = static_cast<std::size_t>(bar) * beatSamples * 4;
        // Soft pad holding the chord.
        for (int k = 0; k < 3; ++k)
            AddNote(buf, rate, barStart, NoteHz(chords[bar][k]), beat * 4.0f, 0.05f, 0.6f, 0.1f);
        // Bass on every eighth, the offbeats lighter.
        for (int e = 0; e < 8; ++e) {
            // Multiplying before halving keeps rounding from adding up: with 11025 samples a beat,
            // eighth 3 starts at 16537, not 3 * 5512 = 16536. Eighths 3 and 7 jump up an octave.
            AddNote(buf, rate, barStart + static_cast<std::size_t>(e) * beatSamples / 2,
                    NoteHz(roots[bar] - 12 + (e % 4 == 3 ? 12 : 0)), beat * 0.5f,
                    e % 2 ? 0.16f : 0.24f, 7.0f, 0.35f);
        }
        // Sixteenth arpeggio an octave up, a sparkle on top.
        for (int s = 0; s < 16; ++s) {
            int tone = chords[bar][arp[s % 8]] + 12;
            AddNote(buf, rate, barStart + static_cast<std::size_t>(s) * beatSamples / 4,
                    NoteHz(tone), beat * 0.6f, s % 4 == 0 ? 0.11f : 0.07f, 9.0f, 0.5f);
        }
        // A little melody hook on beats 1, 2.5 and 4.
        const float hook[3] = {0.0f, 1.5f, 3.0f};
        for (int h = 0; h < 3; ++h) {
            // The chord tone moves on with both the hit and the bar: bar 1 starts on its second
            // tone, 62 + 24 = 86.
            AddNote(buf, rate,
                    barStart + static_cast<std::size_t>(hook[h] * static_cast<float>(beatSamples)),
                    NoteHz(chords[bar][(h + bar) % 3] + 24), beat * 0.9f, 0.06f, 4.0f, 0.2f);
        }
    }
    // Drums: kick on 1 and 3, clap on 2 and 4, closed hats on the eighths.
    Noise noise(0xB6u);
    for (int b = 0; b < 4 * kBars; ++b) {
        std::size_t at = static_cast<std::size_t>(b) * beatSamples;
        if (b % 2 == 0) {
            float phase = 0.0f;
            std::size_t n = static_cast<std::size_t>(0.18f * static_cast<float>(rate));
            for (std::size_t i = 0; i < n; ++i) {
                float t = static_cast<float>(i) / static_cast<float>(rate);
                // The kick's pitch drops from 155 Hz towards 45 Hz. Adding up the frequency per
                // sample keeps the wave unbroken while it glides.
                phase += (45.0f + 110.0f * std::exp(-t * 30.0f)) / static_cast<float>(rate);
                buf[(at + i) % buf.size()] += FastSin(phase) * std::exp(-t * 18.0f) * 0.45f;
            }
        } else {
            OnePole hp;
            hp.SetCutoff(900.0f, rate);
            std::size_t n = static_cast<std::size_t>(0.14f * static_cast<float>(rate));
            for (std::size_t i = 0; i < n; ++i) {
                float t = static_cast<float>(i) / static_cast<float>(rate);
                buf[(at + i) % buf.size()] += hp.High(noise.Next()) * std::exp(-t * 28.0f) * 0.22f;
            }
        }
        for (int half = 0; half < 2; ++half) {
            OnePole hp;
            hp.SetCutoff(6000.0f, rate);
            std::size_t hat = at + static_cast<std::size_t>(half) * beatSamples / 2;
            std::size_t n = static_cast<std::size_t>(0.03f * static_cast<float>(rate));
            for (std::size_t i = 0; i < n; ++i) {
                float t = static_cast<float>(i) / static_cast<float>(rate);
                buf[(hat + i) % buf.size()] +=
                    hp.High(noise.Next()) * std::exp(-t * 120.0f) * (half ? 0.07f : 0.05f);
            }
        }
    }
    // The lowest peak of the five sounds, so effects stand out above the music.
    Normalize(buf, 0.55f);
    return buf;
}

std::vector<float> SoundSynth::Splash(int rate) {
    std::vector<float> buf(static_cast<std::size_t>(1.1f * static_cast<float>(rate)), 0.0f);
    Noise noise(0x5A1u);
    OnePole lp;
    for (std::size_t i = 0; i < buf.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        // The body of the splash: noise whose brightness falls as the water settles.
        if (i % 32 == 0) lp.SetCutoff(300.0f + 5000.0f * std::exp(-t * 5.0f), rate);
        float env = std::min(1.0f, t * 60.0f) * std::exp(-t * 4.0f);
        buf[i] += lp.Low(noise.Next()) * env * 0.9f;
    }
    // The "bloop" of the body going under.
    float phase = 0.0f;
    for (std::size_t i = 0; i < buf.size() / 3; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        phase += (420.0f * std::exp(-t * 6.0f) + 90.0f) / static_cast<float>(rate);
        buf[i] += FastSin(phase) * std::exp(-t * 9.0f) * 0.5f;
    }
    // Droplets falling back.
    for (int d = 0; d < 9; ++d) {
        std::size_t at =
            static_cast<std::size_t>(noise.Range(0.15f, 0.9f) * static_cast<float>(rate));
        float f0 = noise.Range(700.0f, 1400.0f);
        float ph = 0.0f;
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.05f * rate) && at + i < buf.size();
             ++i) {
            float t = static_cast<float>(i) / static_cast<float>(rate);
            // Each droplet chirps upwards: near its end, at t = 0.05, the factor is 2.25.
            ph += f0 * (1.0f + t * 25.0f) / static_cast<float>(rate);
            buf[at + i] += FastSin(ph) * std::exp(-t * 70.0f) * 0.18f;
        }
    }
    Normalize(buf, 0.8f);
    return buf;
}

std::vector<float> SoundSynth::Woo(int rate) {
    std::vector<float> buf(static_cast<std::size_t>(0.75f * static_cast<float>(rate)), 0.0f);
    Noise noise(0x700u);
    OnePole bp1, bp2;
    float phase = 0.0f;
    const float len = static_cast<float>(buf.size()) / static_cast<float>(rate);
    for (std::size_t i = 0; i < buf.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        float u = t / len;
        // Whoosh: a band of noise sweeping up.
        if (i % 32 == 0) {
            // Both cutoffs climb with u, from 600 to 3600 Hz and from 200 to 1700 Hz, which
            // carries the band upwards. They are refreshed every 32 samples because SetCutoff
            // calls exp.
            bp1.SetCutoff(600.0f + 3000.0f * u, rate);
            bp2.SetCutoff(200.0f + 1500.0f * u, rate);
        }
        float band = bp1.Low(noise.Next()) - bp2.Low(bp1.z);
        float swell = std::sin(3.14159f * u);
        // The voice: a gliding "woo" with a little vibrato and a second harmonic.
        float hz = 330.0f + 260.0f * std::pow(u, 0.6f) + 8.0f * FastSin(t * 6.0f);
        phase += hz / static_cast<float>(rate);
        float voice =
            FastSin(phase) + 0.35f * FastSin(phase * 2.0f) + 0.12f * FastSin(phase * 3.0f);
        // Fades in over 40 ms and falls towards zero as u nears 1; u stays below 1, so pow never
        // gets a negative base.
        float venv = std::min(1.0f, t * 25.0f) * std::pow(1.0f - u, 0.7f);
        buf[i] = band * swell * 0.8f + voice * venv * 0.35f;
    }
    Normalize(buf, 0.75f);
    return buf;
}

std::vector<float> SoundSynth::Crowd(int rate) {
    std::vector<float> buf(static_cast<std::size_t>(2.6f * static_cast<float>(rate)), 0.0f);
    Noise noise(0xC4EEu);
    const float len = static_cast<float>(buf.size()) / static_cast<float>(rate);
    // Many voices shouting at slightly different pitches, each rising then tailing off.
    for (int v = 0; v < 22; ++v) {
        float start = noise.Range(0.0f, 0.35f);
        float base = noise.Range(220.0f, 520.0f);
        float rise = noise.Range(1.1f, 1.5f);
        float vib = noise.Range(4.0f, 8.0f);
        float gain = noise.Range(0.4f, 1.0f);
        float phase = 0.0f;
        OnePole lp;
        lp.SetCutoff(noise.Range(1200.0f, 2400.0f), rate);
        std::size_t s0 = static_cast<std::size_t>(start * static_cast<float>(rate));
        // span makes each voice fade to zero just at the buffer's end, whatever its start. start
        // is at most 0.35 s of 2.6 s, so the divisor stays positive.
        const float inv = 1.0f / static_cast<float>(rate), span = 1.0f / (len - start);
        // Pitch and loudness move slowly: work them out every 32 samples only.
        float step = 0.0f, env = 0.0f;
        for (std::size_t i = s0; i < buf.size(); ++i) {
            if ((i - s0) % 32 == 0) {
                float t = static_cast<float>(i - s0) * inv;
                // The pitch reaches base * rise after a third of a second, 300 Hz with rise 1.2
                // becoming 360 Hz, while vibrato moves it by 3 percent either way.
                float hz = base * (1.0f + (rise - 1.0f) * std::min(1.0f, t * 3.0f)) *
                           (1.0f + 0.03f * FastSin(t * vib));
                step = hz * inv;
                float left = std::max(0.0f, 1.0f - t * span);
                // left * sqrt(left) is left to the power 1.5 without a pow call; halfway through
                // the voice it is about 0.35.
                env = std::min(1.0f, t * 8.0f) * left * std::sqrt(left) * gain * 0.12f;
            }
            phase += step;
            if (phase >= 1.0f) phase -= 1.0f;
            buf[i] += lp.Low(2.0f * phase - 1.0f) * env;
        }
    }
    // The roar underneath.
    OnePole roar;
    roar.SetCutoff(1500.0f, rate);
    for (std::size_t i = 0; i < buf.size(); ++i) {
        float u = static_cast<float>(i) / static_cast<float>(buf.size());
        float env = std::min(1.0f, u * 12.0f) * (1.0f - u);
        buf[i] += roar.Low(noise.Next()) * env * 0.5f;
    }
    // Clapping hands.
    for (int c = 0; c < 70; ++c) {
        std::size_t at =
            static_cast<std::size_t>(noise.Range(0.05f, len - 0.3f) * static_cast<float>(rate));
        OnePole hp;
        hp.SetCutoff(noise.Range(800.0f, 1600.0f), rate);
        float g = noise.Range(0.15f, 0.35f);
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.025f * rate) && at + i < buf.size();
             ++i) {
            float t = static_cast<float>(i) / static_cast<float>(rate);
            // After 25 ms the envelope is down to about 2 percent, so the cut-off tail is hardly
            // heard.
            buf[at + i] += hp.High(noise.Next()) * std::exp(-t * 160.0f) * g;
        }
    }
    Normalize(buf, 0.8f);
    return buf;
}

std::vector<float> SoundSynth::Click(int rate) {
    std::vector<float> buf(static_cast<std::size_t>(0.06f * static_cast<float>(rate)), 0.0f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < buf.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        // The pitch falls from 1500 Hz to 1140 Hz over the 0.06 s, and the steep decay leaves
        // under 1 percent at the end, so the sound stops without a second click.
        phase += (1500.0f - 6000.0f * t) / static_cast<float>(rate);
        buf[i] = FastSin(phase) * std::exp(-t * 90.0f);
    }
    Normalize(buf, 0.6f);
    return buf;
}

}  // namespace engine
