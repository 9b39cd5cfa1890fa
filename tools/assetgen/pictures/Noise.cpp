/*
 * Derives noise from a hash of integer lattice points, so a result depends on the arguments alone.
 * GradientNoise hashes the four corners of a cell to gradients and blends their contributions; Fbm
 * and RidgedFbm sum octaves of it and divide by the summed amplitudes to keep the range
 * independent of the octave count.
 */
#include "assetgen/pictures/Noise.h"

#include <array>
#include <cmath>

namespace assetgen {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// 256 unit gradients evenly spread round the circle; a hash picks one.
const std::array<double, 512>& Gradients()
{
    static const std::array<double, 512> table = [] {
        std::array<double, 512> t{};
        for (int i = 0; i < 256; ++i) {
            t[2 * i] = std::cos(kTwoPi * i / 256.0);
            t[2 * i + 1] = std::sin(kTwoPi * i / 256.0);
        }
        return t;
    }();
    return table;
}

// The remainder of a negative index is negative, so it is shifted up: -1 with period 8 gives 7. A
// period of 0 or less means no tiling.
int Wrap(int v, int period)
{
    if (period <= 0) return v;
    const int m = v % period;
    return m < 0 ? m + period : m;
}

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without creases.
double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

uint32_t Hash(int x, int y, uint32_t seed)
{
    uint32_t h = seed * 0x9E3779B9u ^ (static_cast<uint32_t>(x) * 0x85EBCA6Bu) ^ (static_cast<uint32_t>(y) * 0xC2B2AE35u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Dropping the low 8 bits leaves 24, so dividing by 2^24 stays below 1.
double HashUnit(int x, int y, uint32_t seed) { return (Hash(x, y, seed) >> 8) / 16777216.0; }

double GradientNoise(double x, double y, uint32_t seed, int period)
{
    const double fx0 = std::floor(x), fy0 = std::floor(y);
    const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
    const double dx = x - fx0, dy = y - fy0;
    const std::array<double, 512>& g = Gradients();
    // (ox, oy) runs from the corner to the point, so a corner adds nothing at its own position.
    auto corner = [&](int ix, int iy, double ox, double oy) {
        const uint32_t i = Hash(Wrap(ix, period), Wrap(iy, period), seed) & 255u;
        return g[2 * i] * ox + g[2 * i + 1] * oy;
    };
    const double n00 = corner(x0, y0, dx, dy);
    const double n10 = corner(x0 + 1, y0, dx - 1, dy);
    const double n01 = corner(x0, y0 + 1, dx, dy - 1);
    const double n11 = corner(x0 + 1, y0 + 1, dx - 1, dy - 1);
    const double u = Fade(dx), v = Fade(dy);
    const double a = n00 + (n10 - n00) * u;
    const double b = n01 + (n11 - n01) * u;
    // Gradient noise of unit gradients stays within about +-0.7; scale to +-1.
    return (a + (b - a) * v) * 1.414;
}

double Fbm(double x, double y, int octaves, uint32_t seed, int period)
{
    double sum = 0, amplitude = 1, total = 0, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        // A new seed per octave keeps their patterns apart. The period grows with the frequency, 4
        // then 8 then 16 cells, to cover the same stretch.
        sum += amplitude * GradientNoise(x * frequency, y * frequency, seed + 101u * i, period > 0 ? int(period * frequency) : 0);
        total += amplitude;
        amplitude *= 0.5;
        frequency *= 2;
    }
    return sum / total;
}

double RidgedFbm(double x, double y, int octaves, uint32_t seed, int period)
{
    double sum = 0, amplitude = 1, total = 0, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        const double n = GradientNoise(x * frequency, y * frequency, seed + 211u * i, period > 0 ? int(period * frequency) : 0);
        // Squaring narrows the crest where the noise crosses zero: n = 0 gives 1, n = 0.5 only
        // 0.25.
        const double ridge = 1 - std::fabs(n);
        sum += amplitude * ridge * ridge;
        total += amplitude;
        amplitude *= 0.5;
        frequency *= 2;
    }
    return sum / total;
}

}  // namespace assetgen
