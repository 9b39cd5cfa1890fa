// The summer meadow loop. Every part is periodic in the loop's length: the
// breeze is filtered noise that is itself repeated, the crickets chirp a whole
// number of times per loop, and bird calls that run past the end continue at
// the start. The last frame therefore leads into the first like any other.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assetgen/sounds/SoundParts.h"
#include "assetgen/sounds/SoundSynth.h"

namespace assetgen {
namespace {

constexpr float kLoopSeconds = 20.0f;

// Wind in the grass: two low-passed noise streams, slowly swelling with LFOs
// whose periods divide the loop.
void AddBreeze(std::vector<float>& left, std::vector<float>& right, int rate)
{
    const long frames = static_cast<long>(left.size());
    Noise noise(0xB4EE2Eu);
    std::vector<float> whiteLeft(frames), whiteRight(frames);
    for (long i = 0; i < frames; ++i) {
        whiteLeft[i] = noise.Signed();
        whiteRight[i] = noise.Signed();
    }
    LowPass l1, l2, r1, r2;
    l1.Set(500.0f, rate);
    l2.Set(900.0f, rate);
    r1.Set(500.0f, rate);
    r2.Set(900.0f, rate);
    // The first pass only settles the filters on the repeating noise, so that
    // the kept second pass ends in the state it starts from.
    for (int pass = 0; pass < 2; ++pass) {
        for (long i = 0; i < frames; ++i) {
            const float l = l2.Process(l1.Process(whiteLeft[i]));
            const float r = r2.Process(r1.Process(whiteRight[i]));
            if (pass == 0) continue;
            const float t = static_cast<float>(i) / rate;
            const float w = kTwoPi / kLoopSeconds;
            const float gust = 0.5f + 0.3f * std::sin(w * 2.0f * t + 0.3f) + 0.15f * std::sin(w * 5.0f * t + 1.7f) +
                               0.05f * std::sin(w * 11.0f * t + 4.0f);
            left[i] += l * gust * 0.7f;
            right[i] += r * gust * 0.7f;
        }
    }
}

// A cricket: chirps of three short pulses of a high tone.
struct Cricket {
    float pitchHz;
    float chirpSeconds;  // roughly; rounded so that the loop holds whole chirps
    float pan;           // 0 left .. 1 right
    float level;
    float phase;         // offset of the first chirp, seconds
};

void AddCricket(std::vector<float>& left, std::vector<float>& right, int rate, const Cricket& c)
{
    const long frames = static_cast<long>(left.size());
    const int chirps = std::max(1, static_cast<int>(std::lround(kLoopSeconds / c.chirpSeconds)));
    const long period = frames / chirps;
    const int pulseFrames = static_cast<int>(0.014f * rate);
    const int pulseGap = static_cast<int>(0.026f * rate);
    std::vector<float> chirp(2 * pulseGap + pulseFrames);
    for (int p = 0; p < 3; ++p) {
        for (int n = 0; n < pulseFrames; ++n) {
            const float shape = std::sin(3.14159265f * n / pulseFrames);
            const float t = static_cast<float>(p * pulseGap + n) / rate;
            chirp[p * pulseGap + n] = shape * shape * (std::sin(kTwoPi * c.pitchHz * t) + 0.2f * std::sin(kTwoPi * 2.0f * c.pitchHz * t));
        }
    }
    const long first = static_cast<long>(c.phase * rate);
    for (int k = 0; k < chirps; ++k) {
        // Loudness drifts over the loop, a whole number of cycles.
        const float drift = 0.75f + 0.25f * std::sin(kTwoPi * 3.0f * k / chirps + c.phase);
        const long at = first + k * period;
        MixInto(left, chirp, at, c.level * drift * (1.0f - c.pan), true);
        MixInto(right, chirp, at, c.level * drift * c.pan, true);
    }
}

// One bird phrase: whistled notes or a trill, placed anywhere in the loop.
std::vector<float> BirdPhrase(Noise& noise, int rate)
{
    std::vector<float> phrase;
    const int kind = static_cast<int>(noise.NextBits() % 3);
    float phase = 0.0f;
    auto note = [&](float seconds, float fromHz, float toHz, float wobbleHz, float wobbleDepth) {
        const int count = static_cast<int>(seconds * rate);
        for (int n = 0; n < count; ++n) {
            const float u = static_cast<float>(n) / count;
            const float t = static_cast<float>(n) / rate;
            const float f = fromHz + (toHz - fromHz) * u + wobbleDepth * std::sin(kTwoPi * wobbleHz * t);
            phase += f / rate;
            const float envelope = std::sin(3.14159265f * u);
            phrase.push_back(std::sin(kTwoPi * phase) * envelope);
        }
    };
    auto pause = [&](float seconds) { phrase.insert(phrase.end(), static_cast<size_t>(seconds * rate), 0.0f); };
    if (kind == 0) {
        // Falling whistles, "tee-tee-tew".
        const int count = 3 + static_cast<int>(noise.NextBits() % 3);
        const float top = noise.Range(2800.0f, 3600.0f);
        for (int i = 0; i < count; ++i) {
            note(0.11f, top - 150.0f * i, top - 150.0f * i - 600.0f, 0.0f, 0.0f);
            pause(0.07f);
        }
    } else if (kind == 1) {
        // A warbling trill.
        note(noise.Range(0.4f, 0.7f), noise.Range(3800.0f, 4300.0f), noise.Range(3400.0f, 3900.0f), 28.0f, 500.0f);
    } else {
        // Two upward "tweet"s and a long note.
        for (int i = 0; i < 2; ++i) {
            note(0.06f, 2400.0f, 4400.0f, 0.0f, 0.0f);
            pause(0.09f);
        }
        note(0.25f, 3300.0f, 3100.0f, 12.0f, 60.0f);
    }
    return phrase;
}

}  // namespace

std::vector<float> MakeSummerMeadow(int rate)
{
    const long frames = static_cast<long>(kLoopSeconds * rate);
    std::vector<float> left(frames, 0.0f), right(frames, 0.0f);
    AddBreeze(left, right, rate);
    const Cricket crickets[] = {
        {4300.0f, 0.46f, 0.25f, 0.10f, 0.0f},
        {4750.0f, 0.63f, 0.75f, 0.08f, 0.21f},
        {5150.0f, 0.81f, 0.5f, 0.05f, 0.4f},
    };
    for (const Cricket& c : crickets) AddCricket(left, right, rate, c);
    Noise noise(0xB14D5u);
    for (float t = 0.8f; t < kLoopSeconds; t += noise.Range(1.6f, 3.6f)) {
        const std::vector<float> phrase = BirdPhrase(noise, rate);
        const float pan = noise.Range(0.15f, 0.85f);
        const float level = noise.Range(0.10f, 0.22f);
        const long at = static_cast<long>(t * rate);
        MixInto(left, phrase, at, level * (1.0f - pan), true);
        MixInto(right, phrase, at, level * pan, true);
    }
    std::vector<float> stereo(frames * 2);
    for (long i = 0; i < frames; ++i) {
        stereo[2 * i] = left[i];
        stereo[2 * i + 1] = right[i];
    }
    return stereo;
}

}  // namespace assetgen
