/*
 * Supplies the shaping curves, seeded noise, filters and oscillator that sounds are built from
 * sample by sample, and the steps that finish whole buffers in place. The filters carry their past
 * output between calls, so Process must run once per sample, in order, on one object per signal.
 * Set changes only coefficients and keeps that memory, which lets a filter be retuned in
 * mid-sound.
 */
#include "assetgen/sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

float Smooth(float x)
{
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

float Window(float t, float start, float end, float attack, float release)
{
    if (t <= start || t >= end) return 0.0f;
    // Smooth clamps, so both factors are 1 in the middle. If the ramps overlap, the product peaks
    // below 1.
    return Smooth((t - start) / attack) * Smooth((end - t) / release);
}

uint32_t Noise::NextBits()
{
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Noise::Uniform()
{
    // 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and never rounds
    // up to 1.
    return static_cast<float>(NextBits() >> 8) / 16777216.0f;
}

void Resonator::Set(float frequencyHz, float bandwidthHz, int rate)
{
    const float t = 1.0f / rate;
    const float r = std::exp(-3.14159265f * bandwidthHz * t);
    c_ = -r * r;
    b_ = 2.0f * r * std::cos(kTwoPi * frequencyHz * t);
    // Makes the gain 1 at 0 Hz: a steady input x settles at y = x.
    a_ = 1.0f - b_ - c_;
}

float Resonator::Process(float x)
{
    const float y = a_ * x + b_ * y1_ + c_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void BandPass::Set(float centreHz, float q, int rate)
{
    const float w = kTwoPi * centreHz / rate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2.0f * std::cos(w) / a0;
    a2_ = (1.0f - alpha) / a0;
}

float BandPass::Process(float x)
{
    const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void LowPass::Set(float cutoffHz, int rate)
{
    k_ = 1.0f - std::exp(-kTwoPi * cutoffHz / rate);
}

float LowPass::Process(float x)
{
    y_ += k_ * (x - y_);
    return y_;
}

float SawBlep(float phase, float dt)
{
    // At the wrap the raw ramp jumps from 1 to -1. The corrections bring both sides to 0 there: at
    // phase 0, -1 - (-1) = 0.
    float value = 2.0f * phase - 1.0f;
    // Smooth the wrap of the ramp over one sample on each side; a plain ramp
    // would alias into a hiss at high pitches.
    if (phase < dt) {
        const float t = phase / dt;
        value -= t + t - t * t - 1.0f;
    } else if (phase > 1.0f - dt) {
        const float t = (phase - 1.0f) / dt;
        value -= t * t + t + t + 1.0f;
    }
    return value;
}

void Normalize(std::vector<float>& samples, float peak)
{
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    // Silence has no peak to scale by and stays as it is.
    if (largest <= 0.0f) return;
    const float scale = peak / largest;
    for (float& s : samples) s *= scale;
}

void FadeEdges(std::vector<float>& samples, int rate, int channels, float fadeInSeconds, float fadeOutSeconds)
{
    const long frames = static_cast<long>(samples.size()) / channels;
    const long in = std::min(frames, static_cast<long>(fadeInSeconds * rate));
    const long out = std::min(frames, static_cast<long>(fadeOutSeconds * rate));
    for (long f = 0; f < in; ++f) {
        const float g = 0.5f - 0.5f * std::cos(3.14159265f * f / in);
        for (int c = 0; c < channels; ++c) samples[f * channels + c] *= g;
    }
    for (long f = 0; f < out; ++f) {
        const float g = 0.5f - 0.5f * std::cos(3.14159265f * f / out);
        // Counts back from the last frame, which gets gain 0. Where short sounds make the fades
        // overlap, both gains apply.
        const long at = frames - 1 - f;
        for (int c = 0; c < channels; ++c) samples[at * channels + c] *= g;
    }
}

void MixInto(std::vector<float>& target, const std::vector<float>& source, long offset, float gain, bool wrap)
{
    const long size = static_cast<long>(target.size());
    if (size == 0) return;
    for (long i = 0; i < static_cast<long>(source.size()); ++i) {
        long at = offset + i;
        if (wrap) {
            at %= size;
            // % keeps the sign in C++: offset -3 in a target of 10 gives -3, then 7.
            if (at < 0) at += size;
        } else if (at < 0 || at >= size) {
            continue;
        }
        target[at] += source[i] * gain;
    }
}

}  // namespace assetgen
