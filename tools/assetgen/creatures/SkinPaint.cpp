/*
 * Provides the noise and colour arithmetic that skin paints are made of. The noise keeps no state
 * and depends only on position and seed, so the same arguments paint the same skin again. Mottled
 * joins a smooth and a per-cell noise into a Paint.
 */
#include "assetgen/creatures/SkinPaint.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

float CellNoise(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the largest result, 16777215 / 16777216, stays below 1.
    return float(h & 0xffffff) / float(0x1000000);
}

float SmoothNoise(float x, float y, uint32_t seed)
{
    // Floor rather than a plain cast, so that -0.5 falls in cell -1.
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = CellNoise(x0, y0, seed) * (1 - sx) + CellNoise(x0 + 1, y0, seed) * sx;
    const float bottom = CellNoise(x0, y0 + 1, seed) * (1 - sx) + CellNoise(x0 + 1, y0 + 1, seed) * sx;
    return top * (1 - sy) + bottom * sy;
}

Rgba Shade(Rgba c, float factor)
{
    auto channel = [&](uint8_t v) { return uint8_t(std::clamp(v * factor, 0.0f, 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

Rgba Mix(Rgba a, Rgba b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    auto channel = [&](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

Paint Mottled(Rgba base, float strength, uint32_t seed, float grain)
{
    return [=](float u, float v) {
        // The weights add up to 1, so a strength of 0.2 keeps the factor between 0.8 and 1.2.
        const float n = SmoothNoise(u * grain, v * grain, seed) * 0.6f + CellNoise(int(u * 256), int(v * 256), seed) * 0.4f;
        return Shade(base, 1 + strength * (n - 0.5f) * 2);
    };
}

float SpotDistance(float u, float v, float cu, float cv, float du, float dv)
{
    float x = std::fabs(u - cu);
    // The shorter way round: u = 0.95 and cu = 0.05 are 0.1 apart, not 0.9.
    x = std::min(x, 1 - x);
    const float y = v - cv;
    return std::sqrt((x / du) * (x / du) + (y / dv) * (y / dv));
}

}  // namespace assetgen
