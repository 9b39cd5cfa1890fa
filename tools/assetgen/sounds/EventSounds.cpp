// The sounds of the Glomper, of the game's end and of the two obstacles:
// oscillators, seeded noise and the formant voice, like the other samples.
#include <cmath>
#include <vector>

#include "assetgen/sounds/SoundParts.h"
#include "assetgen/sounds/SoundSynth.h"

namespace assetgen {
namespace {

int Samples(float seconds, int rate)
{
    return static_cast<int>(seconds * rate);
}

// A brass-like note: odd and even harmonics under a low-pass whose cutoff
// follows the loudness, so that the note brightens as it swells.
void AddHorn(std::vector<float>& out, int rate, float start, float length, float pitch, float gain, float bend)
{
    const int first = Samples(start, rate);
    const int count = Samples(length, rate);
    LowPass tone;
    float phase = 0.0f;
    for (int n = 0; n < count && first + n < static_cast<int>(out.size()); ++n) {
        const float t = static_cast<float>(n) / rate;
        const float level = Window(t, 0.0f, length, 0.03f, std::min(0.25f, length * 0.5f));
        const float hz = pitch * (1.0f + bend * t / length) * (1.0f + 0.006f * std::sin(kTwoPi * 5.5f * t));
        if (n % 32 == 0) tone.Set(400.0f + 3200.0f * level, rate);
        const float dt = hz / rate;
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        out[first + n] += tone.Process(SawBlep(phase, dt)) * level * gain;
    }
}

}  // namespace

// A deep groan that swells and climbs as the Glomper breaks the ground, over
// the rumble of the earth it pushes aside, about 1.8 s.
std::vector<float> GlomperRise(int rate)
{
    const float seconds = 1.8f;
    std::vector<float> groan = SynthVoice(seconds, rate, 0x61057E1u, [seconds](float t) {
        const float u = t / seconds;
        VoiceState v;
        v.pitchHz = 70.0f + 55.0f * Smooth(u * 1.6f) - 20.0f * Smooth((u - 0.7f) * 3.3f);
        v.pitchHz *= 1.0f + 0.04f * std::sin(kTwoPi * 7.0f * t);  // a throaty wobble
        v.amplitude = Window(t, 0.02f, seconds - 0.02f, 0.5f, 0.45f);
        v.breath = 0.25f;
        // "ooo" opening to "aaa".
        const float open = Smooth(u * 2.0f);
        v.f1 = 300.0f + 350.0f * open;
        v.f2 = 700.0f + 400.0f * open;
        v.f3 = 2300.0f;
        return v;
    });
    Noise noise(0x61057E2u);
    LowPass low, lower;
    low.Set(180.0f, rate);
    lower.Set(40.0f, rate);
    for (size_t i = 0; i < groan.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float band = low.Process(noise.Signed());
        const float rumble = (band - lower.Process(band)) * 6.0f * Window(t, 0.0f, seconds, 0.3f, 0.8f);
        groan[i] = groan[i] + rumble;
    }
    return groan;
}

// Three crunching bites and a gulp that slides down, about 1.1 s.
std::vector<float> GlomperEat(int rate)
{
    const float seconds = 1.1f;
    std::vector<float> out(Samples(seconds, rate));
    Noise noise(0xE47u);
    BandPass crunch;
    crunch.Set(1300.0f, 0.9f, rate);
    const float bites[] = {0.02f, 0.2f, 0.38f};
    float gulpPhase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        float bite = 0.0f;
        for (float at : bites) {
            const float dt = t - at;
            if (dt < 0.0f || dt > 0.12f) continue;
            // Bone and feathers: crackling noise that dies fast, with a low thud.
            const float crackle = noise.Uniform() < 0.3f ? noise.Signed() : 0.0f;
            bite += crunch.Process(crackle * 4.0f) * std::exp(-dt * 30.0f);
            bite += std::sin(kTwoPi * 90.0f * dt) * std::exp(-dt * 25.0f) * 0.8f;
        }
        if (bite == 0.0f) crunch.Process(0.0f);
        float gulp = 0.0f;
        const float g = t - 0.6f;
        if (g > 0.0f && g < 0.45f) {
            const float hz = 260.0f - 170.0f * Smooth(g / 0.45f);
            gulpPhase += hz / rate;
            gulp = std::sin(kTwoPi * gulpPhase) * Window(g, 0.0f, 0.45f, 0.02f, 0.2f) * 0.9f;
        }
        out[i] = bite + gulp;
    }
    return out;
}

// A rising C major fanfare ending on a held chord, about 2.4 s.
std::vector<float> WonFanfare(int rate)
{
    std::vector<float> out(Samples(2.4f, rate), 0.0f);
    const float c4 = 261.63f, e4 = 329.63f, g4 = 392.0f, c5 = 523.25f;
    AddHorn(out, rate, 0.00f, 0.16f, g4, 0.5f, 0.0f);
    AddHorn(out, rate, 0.18f, 0.16f, g4, 0.5f, 0.0f);
    AddHorn(out, rate, 0.36f, 0.16f, g4, 0.5f, 0.0f);
    AddHorn(out, rate, 0.54f, 0.5f, c5, 0.6f, 0.0f);
    AddHorn(out, rate, 1.06f, 0.16f, g4, 0.5f, 0.0f);
    for (float pitch : {c4, e4, g4, c5}) AddHorn(out, rate, 1.24f, 1.1f, pitch, 0.35f, 0.0f);
    return out;
}

// The sad trombone: three falling notes and a last one that sags and wobbles,
// about 2.6 s.
std::vector<float> LostLament(int rate)
{
    std::vector<float> out(Samples(2.6f, rate), 0.0f);
    AddHorn(out, rate, 0.00f, 0.42f, 233.08f, 0.6f, -0.02f);  // B flat
    AddHorn(out, rate, 0.45f, 0.42f, 220.0f, 0.6f, -0.02f);   // A
    AddHorn(out, rate, 0.90f, 0.42f, 207.65f, 0.6f, -0.02f);  // A flat
    // G, sagging by a semitone with a slow, deepening wobble.
    const float start = 1.35f, length = 1.2f;
    const int first = Samples(start, rate);
    LowPass tone;
    tone.Set(1400.0f, rate);
    float phase = 0.0f;
    for (int n = 0; n < Samples(length, rate) && first + n < static_cast<int>(out.size()); ++n) {
        const float t = static_cast<float>(n) / rate;
        const float hz = 196.0f * (1.0f - 0.055f * t / length) * (1.0f + 0.03f * (t / length) * std::sin(kTwoPi * 6.0f * t));
        const float dt = hz / rate;
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        out[first + n] += tone.Process(SawBlep(phase, dt)) * Window(t, 0.0f, length, 0.03f, 0.5f) * 0.6f;
    }
    return out;
}

// Stone grinding up out of the ground: a low scrape with grit and a knock
// when the wall stands, about 1.3 s.
std::vector<float> WallRise(int rate)
{
    const float seconds = 1.3f;
    std::vector<float> out(Samples(seconds, rate));
    Noise noise(0x3A11u);
    BandPass scrape, grit;
    scrape.Set(220.0f, 1.5f, rate);
    grit.Set(2400.0f, 2.0f, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // The grinding judders: its loudness flickers at about 14 Hz.
        const float judder = 0.6f + 0.4f * std::sin(kTwoPi * 14.0f * t + 2.0f * std::sin(kTwoPi * 3.0f * t));
        const float grind = Window(t, 0.0f, 1.0f, 0.1f, 0.15f) * judder;
        const float sand = noise.Uniform() < 0.05f ? noise.Signed() * 3.0f : 0.0f;
        float knock = 0.0f;
        const float k = t - 1.02f;
        if (k > 0.0f) knock = std::sin(kTwoPi * (70.0f * k - 30.0f * k * k)) * std::exp(-k * 14.0f) * 1.2f;
        out[i] = scrape.Process(noise.Signed()) * grind * 1.5f + grit.Process(sand) * grind * 0.4f + knock;
    }
    return out;
}

// A wobbling boing for the ball that makes the player see double: a plucked
// tone whose pitch swings wider and wider, about 1.0 s.
std::vector<float> BallTouch(int rate)
{
    const float seconds = 1.0f;
    std::vector<float> out(Samples(seconds, rate));
    float phase = 0.0f, shadowPhase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float swing = 0.05f + 0.25f * Smooth(t / 0.6f);
        const float hz = 330.0f * (1.0f + swing * std::sin(kTwoPi * 7.0f * t)) * (1.0f - 0.3f * t);
        phase += hz / rate;
        // A second voice a little off pitch: the sound, too, comes double.
        shadowPhase += hz * 1.03f / rate;
        const float level = Window(t, 0.0f, seconds, 0.004f, 0.6f) * std::exp(-t * 1.5f);
        out[i] = (std::sin(kTwoPi * phase) + 0.6f * std::sin(kTwoPi * shadowPhase) +
                  0.2f * std::sin(kTwoPi * 2.0f * phase)) *
                 level;
    }
    return out;
}

}  // namespace assetgen
