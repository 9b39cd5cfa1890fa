#include "assetgen/pictures/Ground.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assetgen/AssetTree.h"
#include "assetgen/formats/FileOutput.h"
#include "assetgen/pictures/Noise.h"
#include "assetgen/pictures/Paint.h"

namespace assetgen {
namespace {

// A rocky hill: a steep dome roughened by ridged noise.
struct Hill {
    double x, z, radius, height;
};

// Spread over the country, clear of the plateau, the volcano, the ball (580, 166)
// and the wall obstacle (101 to 175, 409 to 425).
constexpr Hill kHills[] = {
    {700, 330, 75, 80},
    {860, 610, 70, 74},
    {520, 760, 62, 70},
    {300, 830, 58, 64},
    {760, 880, 50, 56},
    {590, 520, 40, 44},
};

// Rolling country: broad swells and dips with gentler waves on top; mostly
// 115 to 170, so the meadows are green and the crests turn brown.
double Country(double x, double z)
{
    const double broad = Fbm(x / 300.0, z / 300.0, 3, 11u);
    const double waves = Fbm(x / 95.0, z / 95.0, 3, 23u);
    const double ripples = GradientNoise(x / 32.0, z / 32.0, 37u);
    return 138 + 75 * broad + 24 * waves + 2.5 * ripples;
}

double HillLift(double x, double z)
{
    double lift = 0;
    for (const Hill& hill : kHills) {
        const double d = std::hypot(x - hill.x, z - hill.z) / hill.radius;
        if (d >= 1.3) continue;
        const double crags = RidgedFbm(x / 40.0, z / 40.0, 3, 41u);
        const double e = Clamp01(1 - d - 0.2 * (crags - 0.5));
        // A broad foot under steep craggy flanks.
        const double peak = 0.35 * e + 0.65 * Smoothstep(0.25, 0.75, e);
        lift = std::max(lift, hill.height * peak * (0.65 + 0.55 * crags));
    }
    return lift;
}

// The volcano: a concave cone from the country up to a rim at 233 round a
// shallow crater, furrowed by gullies running down its flanks.
double Volcano(double x, double z, double ground)
{
    const double dx = x - kVolcanoX, dz = z - kVolcanoZ;
    const double r = std::hypot(dx, dz);
    if (r > 180) return ground;
    constexpr double craterRadius = 14, baseRadius = 165;
    double cone;
    if (r < craterRadius) {
        const double t = r / craterRadius;
        cone = kVolcanoRim - 6 * (1 - t * t);
    } else {
        const double t = std::min(1.0, (r - craterRadius) / (baseRadius - craterRadius));
        const double angle = std::atan2(dz, dx);
        const double gullies = GradientNoise(std::cos(angle) * 6 + 50, std::sin(angle) * 6 + 50, 53u) * t * (1 - t) * 14;
        cone = 140 + (kVolcanoRim - 140) * std::pow(1 - t, 1.8) + gullies;
    }
    const double w = Smoothstep(175, 115, r);
    return std::max(ground, Lerp(ground, cone, w));
}

// The mountain rim beyond the walkable square (x 60 to 960, z 50 to 960). Along
// x = 0 and z = 0 it only starts past the home plateau, whose open edges the
// corner wall closes.
double RimLift(double x, double z)
{
    const double left = std::max(0.0, 105 - x) * Smoothstep(250, 340, z);
    const double near = std::max(0.0, 95 - z) * Smoothstep(250, 340, x);
    const double right = std::max(0.0, x - 915);
    const double far = std::max(0.0, z - 915);
    const double depth = std::max(std::max(left, near), std::max(right, far));
    if (depth <= 0) return 0;
    const double rise = Smoothstep(0, 100, depth);
    const double peaks = RidgedFbm(x / 70.0, z / 70.0, 4, 67u);
    return rise * (80 + 45 * peaks) + Smoothstep(30, 100, depth) * 15 * Fbm(x / 25.0, z / 25.0, 2, 71u);
}

// The home corner: flat at the plateau height, easing into the country.
double Plateau(double x, double z, double ground)
{
    const double outside = std::hypot(std::max(0.0, x - kPlateauEnd), std::max(0.0, z - kPlateauEnd));
    return Lerp(ground, kPlateauHeight, Smoothstep(80, 0, outside));
}

bool InPool(int x, int z) { return x >= kPoolMinX && x <= kPoolMaxX && z >= kPoolMinZ && z <= kPoolMaxZ; }

}  // namespace

double GroundHeight(int x, int z)
{
    if (InPool(x, z)) {
        // Far below the basin's floor: the drawn ground has corners only every 8
        // units, and its slopes from the rim's level down to these must pass
        // under the tiles right up to the basin's walls.
        return 40;
    }
    const double fx = x, fz = z;
    double h = Country(fx, fz) + HillLift(fx, fz);
    h = Volcano(fx, fz, h);
    h = Plateau(fx, fz, h);
    h += RimLift(fx, fz);
    return std::clamp(h, 0.0, 255.0);
}

std::vector<uint8_t> MakeHeightmap()
{
    std::vector<uint8_t> map(size_t(kGroundSize) * kGroundSize);
    ForRows(kGroundSize, [&](int first, int last) {
        for (int z = first; z < last; ++z) {
            for (int x = 0; x < kGroundSize; ++x) {
                map[size_t(z) * kGroundSize + x] = static_cast<uint8_t>(std::lround(GroundHeight(x, z)));
            }
        }
    });
    return map;
}

void WriteGroundAssets(const std::string& dir)
{
    const std::vector<uint8_t> map = MakeHeightmap();
    const std::string path = dir + "/data/terrain/heightmap.raw";
    WriteBytes(path, map);
}

}  // namespace assetgen
