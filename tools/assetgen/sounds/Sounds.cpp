// The game's event sounds, made from oscillators, seeded noise and a small
// formant voice. Every sound is mono at 22050 Hz and scaled to a peak of 0.85
// of full scale, except the summer meadow (stereo) and the MIDI song.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assetgen/AssetTree.h"
#include "assetgen/formats/WavWriter.h"
#include "assetgen/sounds/SoundParts.h"
#include "assetgen/sounds/SoundSynth.h"

namespace assetgen {
namespace {

constexpr int kRate = 22050;
constexpr float kPeak = 0.85f;

int Samples(float seconds)
{
    return static_cast<int>(seconds * kRate);
}

void Finish(const std::string& path, std::vector<float> sound)
{
    FadeEdges(sound, kRate, 1, 0.005f, 0.02f);
    Normalize(sound, kPeak);
    WriteWav(path, sound, kRate, 1);
}

// Ground rumble with rattling gravel and a few heavy thumps, about 5 s.
std::vector<float> Earthquake()
{
    const float seconds = 5.0f;
    std::vector<float> out(Samples(seconds));
    Noise noise(0x51A4E001u);
    // The rumble is noise kept between about 30 and 160 Hz: a band-pass made of
    // two low-passes minus a slower one.
    LowPass bandTopA, bandTopB, bandBottom, gravelGate;
    bandTopA.Set(160.0f, kRate);
    bandTopB.Set(160.0f, kRate);
    bandBottom.Set(30.0f, kRate);
    gravelGate.Set(30.0f, kRate);
    BandPass gravel;
    gravel.Set(900.0f, 1.2f, kRate);
    const float thumps[] = {0.35f, 1.6f, 2.9f, 3.7f};
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float low = bandTopB.Process(bandTopA.Process(noise.Signed()));
        const float rumble = (low - bandBottom.Process(low)) * 12.0f;
        const float swell = 0.7f + 0.2f * std::sin(kTwoPi * 0.7f * t + 1.0f) + 0.1f * std::sin(kTwoPi * 1.9f * t + 2.0f);
        const float envelope = Smooth(t / 0.7f) * Smooth((seconds - t) / 1.8f);
        // Gravel: noise let through in short random bursts.
        const float gate = gravelGate.Process(noise.Uniform() < 0.0008f ? 120.0f : 0.0f);
        const float rattle = gravel.Process(noise.Signed()) * std::min(gate, 1.0f) * 0.25f;
        float thump = 0.0f;
        for (float at : thumps) {
            const float dt = t - at;
            if (dt < 0.0f || dt > 0.8f) continue;
            // A heavy blow whose pitch sinks from 55 to 39 Hz.
            thump += std::sin(kTwoPi * (55.0f * dt - 10.0f * dt * dt)) * std::exp(-dt * 5.0f) * 0.9f;
        }
        out[i] = (rumble * swell + rattle + thump) * envelope;
    }
    return out;
}

// A girl's giggle: seven quick "hee" syllables falling in pitch, about 1.3 s.
std::vector<float> Giggle()
{
    struct Syllable {
        float start, length, pitch;
    };
    std::vector<Syllable> syllables;
    float at = 0.04f;
    for (int k = 0; k < 7; ++k) {
        const float length = k == 6 ? 0.22f : 0.085f;
        syllables.push_back({at, length, 640.0f - 22.0f * k});
        at += length + 0.055f + 0.006f * k;
    }
    return SynthVoice(at + 0.05f, kRate, 0x61661E5u, [&](float t) {
        VoiceState v{500.0f, 0.0f, 0.0f, 420.0f, 2700.0f, 3300.0f};
        for (const Syllable& s : syllables) {
            if (t < s.start - 0.03f || t > s.start + s.length + 0.01f) continue;
            const float u = (t - s.start) / s.length;
            // Each "hee" rises a little and then drops; the last one wobbles.
            v.pitchHz = s.pitch * (1.0f + 0.08f * std::sin(3.14159f * std::clamp(u, 0.0f, 1.0f)) - 0.1f * u);
            if (s.length > 0.1f) v.pitchHz *= 1.0f + 0.03f * std::sin(kTwoPi * 9.0f * t);
            v.amplitude = Window(t, s.start, s.start + s.length, 0.012f, 0.04f);
            v.breath = 0.6f * Window(t, s.start - 0.03f, s.start + 0.02f, 0.01f, 0.01f) + 0.08f * v.amplitude;
            v.f1 = 380.0f + 120.0f * u;  // "h-ee" opening slightly towards "eh"
        }
        return v;
    });
}

// A hen's clucking: three short "buk"s and a drawn-out "ba-gawk", about 1.1 s.
std::vector<float> Cluck()
{
    struct Call {
        float start, length, pitchFrom, pitchTo, f1, f2;
    };
    const Call calls[] = {
        {0.02f, 0.06f, 420.0f, 330.0f, 650.0f, 1250.0f}, {0.20f, 0.06f, 430.0f, 330.0f, 650.0f, 1250.0f},
        {0.36f, 0.06f, 440.0f, 340.0f, 650.0f, 1250.0f}, {0.56f, 0.07f, 450.0f, 420.0f, 600.0f, 1400.0f},
        {0.68f, 0.30f, 560.0f, 780.0f, 900.0f, 1550.0f},
    };
    Noise jitter(0xC1C4E2u);
    return SynthVoice(1.1f, kRate, 0xC1C4E1u, [&](float t) {
        VoiceState v{400.0f, 0.0f, 0.0f, 700.0f, 1300.0f, 2600.0f};
        for (const Call& c : calls) {
            if (t < c.start || t > c.start + c.length) continue;
            const float u = (t - c.start) / c.length;
            // The long call climbs and falls back at its end; a cluck only falls.
            const float bend = c.length > 0.2f ? std::sin(3.14159f * u) : u;
            v.pitchHz = (c.pitchFrom + (c.pitchTo - c.pitchFrom) * bend) * (1.0f + 0.12f * jitter.Signed());
            v.amplitude = Window(t, c.start, c.start + c.length, 0.006f, c.length * 0.4f);
            v.breath = 0.35f * v.amplitude;
            v.f1 = c.f1;
            v.f2 = c.f2;
        }
        return v;
    });
}

// A girl's disgusted protest, "blehh!", with a rattling tongue, about 0.9 s.
std::vector<float> Blehh()
{
    return SynthVoice(0.9f, kRate, 0xB1E44u, [](float t) {
        const float u = std::clamp((t - 0.07f) / 0.75f, 0.0f, 1.0f);
        VoiceState v;
        v.pitchHz = 430.0f + 40.0f * std::sin(3.14159f * std::min(u * 2.0f, 1.0f)) - 150.0f * u;
        const float rattle = 1.0f - 0.55f * Smooth(u * 3.0f) * (0.5f + 0.5f * std::sin(kTwoPi * 27.0f * t));
        v.amplitude = Window(t, 0.01f, 0.86f, 0.02f, 0.3f) * rattle;
        v.breath = 0.15f + 0.3f * u;
        // "bl": closed lips and the tongue, then the open "eh".
        const float open = Smooth((t - 0.03f) / 0.06f);
        v.f1 = 300.0f + 350.0f * open;
        v.f2 = 1000.0f + 900.0f * open;
        v.f3 = 2500.0f + 300.0f * open;
        return v;
    });
}

// "Au!": a short cry of pain gliding from "a" to "u", about 0.55 s.
std::vector<float> Ouch()
{
    return SynthVoice(0.55f, kRate, 0xA0u, [](float t) {
        const float u = std::clamp(t / 0.5f, 0.0f, 1.0f);
        VoiceState v;
        v.pitchHz = t < 0.06f ? 560.0f + 1500.0f * t : 650.0f - 270.0f * Smooth((t - 0.06f) / 0.44f);
        v.amplitude = Window(t, 0.005f, 0.52f, 0.012f, 0.18f);
        v.breath = 0.1f + 0.3f * u;
        const float glide = Smooth((t - 0.1f) / 0.25f);
        v.f1 = 900.0f - 550.0f * glide;
        v.f2 = 1400.0f - 600.0f * glide;
        v.f3 = 2900.0f - 400.0f * glide;
        return v;
    });
}

// A comic whoosh with a falling slide whistle: the player flies off, about 1 s.
std::vector<float> Whoosh()
{
    const float seconds = 1.05f;
    std::vector<float> out(Samples(seconds));
    Noise noise(0x5A00541u);
    BandPass air;
    float whistlePhase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        if (i % 32 == 0) {
            const float centre = t < 0.45f ? 300.0f + 2200.0f * Smooth(t / 0.45f) : 2500.0f - 1900.0f * Smooth((t - 0.45f) / 0.6f);
            air.Set(centre, 2.0f, kRate);
        }
        const float gust = air.Process(noise.Signed()) * std::exp(-std::pow((t - 0.45f) / 0.22f, 2.0f)) * 1.6f;
        const float whistleAt = t - 0.3f;
        float whistle = 0.0f;
        if (whistleAt > 0.0f && whistleAt < 0.72f) {
            const float pitch = (1400.0f - 1050.0f * Smooth(whistleAt / 0.72f)) * (1.0f + 0.025f * std::sin(kTwoPi * 6.0f * t));
            whistlePhase += pitch / kRate;
            whistle = std::sin(kTwoPi * whistlePhase) * Window(whistleAt, 0.0f, 0.72f, 0.03f, 0.15f) * 0.35f;
        }
        out[i] = gust + whistle;
    }
    return out;
}

// The altar's electric zap: a falling laser sweep over a crackling buzz, about 0.7 s.
std::vector<float> Zap()
{
    const float seconds = 0.7f;
    std::vector<float> out(Samples(seconds));
    Noise noise(0x2A9u);
    BandPass crackle;
    crackle.Set(3200.0f, 1.5f, kRate);
    float sweepPhase = 0.0f, buzzPhase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float sweepHz = 2400.0f * std::pow(150.0f / 2400.0f, std::min(t / 0.4f, 1.0f));
        sweepPhase += sweepHz / kRate;
        const float sweep = std::tanh(2.0f * std::sin(kTwoPi * sweepPhase)) * Window(t, 0.0f, 0.45f, 0.003f, 0.1f) * 0.5f;
        const float buzzHz = 110.0f * (1.0f + 0.05f * noise.Signed());
        buzzPhase += buzzHz / kRate;
        if (buzzPhase >= 1.0f) buzzPhase -= 1.0f;
        const float buzz = SawBlep(buzzPhase, buzzHz / kRate) * std::exp(-t * 4.0f) * 0.35f;
        const float spark = noise.Uniform() < 0.02f ? noise.Signed() * 8.0f : 0.0f;
        out[i] = sweep + buzz + crackle.Process(spark) * std::exp(-t * 3.0f) * 0.6f;
    }
    return out;
}

// Two rising square-wave notes, the arcade pick-up, about 0.32 s.
std::vector<float> Beep()
{
    const float seconds = 0.32f;
    std::vector<float> out(Samples(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const bool second = t >= 0.075f;
        const float pitch = second ? 1318.51f : 987.77f;  // E6 after B5
        const float local = second ? t - 0.075f : t;
        const float level = second ? Window(local, 0.0f, 0.245f, 0.002f, 0.2f) : Window(local, 0.0f, 0.075f, 0.002f, 0.008f);
        // Odd harmonics below the Nyquist limit make a square without aliasing.
        float square = 0.0f;
        for (int k = 1; k * pitch < kRate * 0.45f; k += 2) square += std::sin(kTwoPi * pitch * k * t) / k;
        out[i] = square * level;
    }
    return out;
}

// A struck bell: inharmonic partials, the high ones dying first.
void AddBell(std::vector<float>& out, float start, float pitch, float gain)
{
    const float ratios[] = {1.0f, 2.0f, 2.76f, 5.40f, 8.93f};
    const float levels[] = {1.0f, 0.3f, 0.45f, 0.22f, 0.1f};
    const float decays[] = {2.6f, 1.6f, 1.2f, 0.6f, 0.35f};  // seconds to fall by e
    const int first = Samples(start);
    const float seconds = 4.5f;  // then a last second of release, so no partial is cut off
    const int length = Samples(seconds);
    for (int p = 0; p < 5; ++p) {
        const float frequency = pitch * ratios[p];
        if (frequency > kRate * 0.45f) continue;
        for (int n = 0; n < length && first + n < static_cast<int>(out.size()); ++n) {
            const float t = static_cast<float>(n) / kRate;
            const float attack = std::min(t / 0.003f, 1.0f);
            const float release = Smooth(seconds - t);
            out[first + n] += gain * levels[p] * attack * release * std::exp(-t / decays[p]) * std::sin(kTwoPi * frequency * t);
        }
    }
}

// The wonder: a swelling D major pad under sparkling chimes, about 16 s.
std::vector<float> Wonder()
{
    const float seconds = 16.0f;
    std::vector<float> out(Samples(seconds));
    const float pad[] = {146.83f, 293.66f, 369.99f, 440.0f, 587.33f};
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float level = Smooth(t / 2.5f) * Smooth((seconds - t) / 5.0f) * (0.85f + 0.15f * std::sin(kTwoPi * 0.3f * t));
        float sum = 0.0f;
        for (float f : pad) {
            for (float detune : {0.9985f, 1.0f, 1.0015f}) sum += std::sin(kTwoPi * f * detune * t);
        }
        out[i] = sum * level * 0.03f;
    }
    // D major pentatonic over three octaves.
    const float scale[] = {587.33f, 659.26f, 739.99f, 880.0f, 987.77f, 1174.66f, 1318.51f, 1479.98f,
                           1760.0f, 1975.53f, 2349.32f, 2637.02f, 2959.96f};
    const int notes = sizeof(scale) / sizeof(scale[0]);
    for (int k = 0; k < notes; ++k) AddBell(out, 0.1f + 0.09f * k, scale[k], 0.16f);  // rising glissando
    Noise noise(0x40DE4u);
    for (float t = 1.6f; t < 11.5f; t += noise.Range(0.18f, 0.55f)) {
        AddBell(out, t, scale[noise.NextBits() % notes], noise.Range(0.06f, 0.14f));
    }
    for (int k = 0; k < 8; ++k) AddBell(out, 11.6f + 0.12f * k, scale[notes - 1 - k], 0.12f);  // falling back
    AddBell(out, 12.7f, 587.33f, 0.3f);
    AddBell(out, 12.7f, 880.0f, 0.2f);
    FadeEdges(out, kRate, 1, 0.0f, 1.5f);
    return out;
}

}  // namespace

void WriteSoundAssets(const std::string& dir)
{
    const std::string media = dir + "/media/";
    Finish(media + "earthquake.wav", Earthquake());
    Finish(media + "giggles6.wav", Giggle());
    Finish(media + "CHICKEN2.wav", Cluck());
    Finish(media + "BLEHH.wav", Blehh());
    Finish(media + "au.wav", Ouch());
    Finish(media + "shit.wav", Whoosh());
    Finish(media + "ZAP.wav", Zap());
    Finish(media + "BEEPARCA.wav", Beep());
    Finish(media + "wonder.wav", Wonder());
    Finish(media + "glomper_rise.wav", GlomperRise(kRate));
    Finish(media + "glomper_eat.wav", GlomperEat(kRate));
    Finish(media + "won.wav", WonFanfare(kRate));
    Finish(media + "lost.wav", LostLament(kRate));
    Finish(media + "wall_rise.wav", WallRise(kRate));
    Finish(media + "ball.wav", BallTouch(kRate));

    std::vector<float> meadow = MakeSummerMeadow(kRate);
    Normalize(meadow, 0.7f);
    WriteWav(media + "summer.wav", meadow, kRate, 2);
    WriteCanyonSong(media + "canyon.mid");
}

}  // namespace assetgen
