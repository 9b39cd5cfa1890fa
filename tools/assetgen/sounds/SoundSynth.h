#pragma once
#include <cstdint>
#include <vector>

// Building blocks of the generated sounds. Everything is deterministic: the
// noise comes from our own seeded generator, never from the C library.
namespace assetgen {

constexpr float kTwoPi = 6.28318530718f;

// Seeded white noise (xorshift32): the same seed gives the same sequence.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t NextBits();
    // Uniform in [0, 1).
    float Uniform();
    // Uniform in [-1, 1).
    float Signed() { return Uniform() * 2.0f - 1.0f; }
    // Uniform in [low, high).
    float Range(float low, float high) { return low + (high - low) * Uniform(); }

private:
    uint32_t state_;
};

// Two-pole resonator with unity gain at 0 Hz, as used in cascade formant
// synthesis: each one lifts the band around one formant of the vowel.
class Resonator {
public:
    void Set(float frequencyHz, float bandwidthHz, int rate);
    float Process(float x);

private:
    float a_ = 1.0f, b_ = 0.0f, c_ = 0.0f;
    float y1_ = 0.0f, y2_ = 0.0f;
};

// Band-pass biquad with 0 dB peak gain at the centre frequency.
class BandPass {
public:
    void Set(float centreHz, float q, int rate);
    float Process(float x);

private:
    float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole low-pass; cutoff in Hz.
class LowPass {
public:
    void Set(float cutoffHz, int rate);
    float Process(float x);

private:
    float k_ = 1.0f, y_ = 0.0f;
};

// What a voice does at one moment: pitch, loudness, breath and the three
// formants that make the vowel.
struct VoiceState {
    float pitchHz;
    float amplitude;   // 0..1 of the voiced part
    float breath;      // 0..1 of aspiration noise
    float f1, f2, f3;  // formant centres, Hz
};

// A small formant voice: a band-limited sawtooth with a soft spectral tilt and
// aspiration noise through three cascaded formant resonators. state(t) is
// asked every few milliseconds over [0, seconds).
template <typename StateAt>
std::vector<float> SynthVoice(float seconds, int rate, uint32_t seed, StateAt state);

// Band-limited sawtooth step at phase (0..1) with increment dt (polyBLEP).
float SawBlep(float phase, float dt);

// 0..1 -> 0..1 with zero slope at both ends.
float Smooth(float x);
// 1 between start + attack and end - release, ramping smoothly at both sides.
float Window(float t, float start, float end, float attack, float release);

// Scales the sound so that its largest magnitude is peak (below full scale).
void Normalize(std::vector<float>& samples, float peak);

// Raised-cosine fade in and out over the given seconds, so no sound starts or
// ends with a click.
void FadeEdges(std::vector<float>& samples, int rate, int channels, float fadeInSeconds, float fadeOutSeconds);

// Adds source into target from frame offset on, scaled by gain; what runs past
// the end wraps to the start when wrap is set (for seamless loops), and is cut off otherwise.
void MixInto(std::vector<float>& target, const std::vector<float>& source, long offset, float gain, bool wrap);

// ---- template definition ----

template <typename StateAt>
std::vector<float> SynthVoice(float seconds, int rate, uint32_t seed, StateAt state)
{
    const int count = static_cast<int>(seconds * rate);
    const int controlStep = rate / 200;  // new parameters every 5 ms
    std::vector<float> out(count, 0.0f);
    Noise noise(seed);
    Resonator r1, r2, r3;
    LowPass tilt;
    tilt.Set(2500.0f, rate);
    LowPass breathColour;
    breathColour.Set(5000.0f, rate);
    VoiceState now = state(0.0f);
    VoiceState next = now;
    float phase = 0.0f;
    for (int i = 0; i < count; ++i) {
        if (i % controlStep == 0) {
            now = next;
            next = state(static_cast<float>(i + controlStep) / rate);
            r1.Set(now.f1, 60.0f + now.f1 * 0.08f, rate);
            r2.Set(now.f2, 90.0f + now.f2 * 0.06f, rate);
            r3.Set(now.f3, 150.0f + now.f3 * 0.05f, rate);
        }
        // Glide linearly between control points so pitch and loudness never step.
        const float blend = static_cast<float>(i % controlStep) / controlStep;
        const float pitch = now.pitchHz + (next.pitchHz - now.pitchHz) * blend;
        const float amplitude = now.amplitude + (next.amplitude - now.amplitude) * blend;
        const float breath = now.breath + (next.breath - now.breath) * blend;
        const float dt = pitch / rate;
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        const float voiced = tilt.Process(SawBlep(phase, dt)) * amplitude;
        const float aspiration = breathColour.Process(noise.Signed()) * breath * 0.5f;
        out[i] = r3.Process(r2.Process(r1.Process(voiced + aspiration)));
    }
    return out;
}

}  // namespace assetgen
