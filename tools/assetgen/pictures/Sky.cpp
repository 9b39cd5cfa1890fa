// The sky box. Every face is painted from the direction in which its texels lie
// as seen from the middle of the level at eye height, so neighbouring faces
// agree wherever they meet: the edge texels of a face sample the edge itself.
#include <cmath>

#include "assetgen/pictures/Noise.h"
#include "assetgen/pictures/Paint.h"
#include "assetgen/pictures/Pictures.h"

namespace assetgen {
namespace {

struct Vec {
    double x, y, z;
};

// The box as the game draws it: x and z from -150 to 1174, y from 0 to 500.
constexpr double kLow = -150, kHigh = 1174, kSpan = kHigh - kLow, kTop = 500;
// Horizon height: the middle of the field at about eye height over the meadows.
constexpr Vec kCentre = {512, 150, 512};

// Where texture coordinate (s, t) of a face lies, following the game's vertex order.
Vec FacePoint(int face, double s, double t)
{
    switch (face) {
        case 0: return {kHigh - kSpan * s, kTop * t, kHigh};
        case 1: return {kLow, kTop * t, kHigh - kSpan * s};
        case 2: return {kLow + kSpan * s, kTop * t, kLow};
        case 3: return {kHigh, kTop * t, kLow + kSpan * s};
        case 4: return {kHigh - kSpan * t, kTop, kLow + kSpan * s};
        default: return {kLow + kSpan * t, 0, kLow + kSpan * s};
    }
}

const Colour kZenith = {0.24, 0.46, 0.84};
const Colour kHighSky = {0.44, 0.64, 0.92};
const Colour kHaze = {0.87, 0.91, 0.95};
const Colour kFarHills = {0.63, 0.70, 0.78};
const Colour kLand = {0.47, 0.56, 0.45};

// Height (as the sine of the elevation) of the far hills along the horizon;
// sampled on a circle so that it closes up all round.
double HillLine(double ax, double az)
{
    const double range = Fbm(ax * 2.2 + 7, az * 2.2 + 7, 5, 401u);
    const double peaks = RidgedFbm(ax * 4 + 3, az * 4 + 3, 3, 409u);
    return 0.015 + 0.04 * (range * 0.5 + 0.5) + 0.012 * peaks * peaks;
}

Colour SkyColour(Vec d)
{
    const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    d = {d.x / len, d.y / len, d.z / len};
    const double horizontal = std::hypot(d.x, d.z);
    const double ax = horizontal > 1e-9 ? d.x / horizontal : 1, az = horizontal > 1e-9 ? d.z / horizontal : 0;
    const double e = d.y;

    // Sky: haze at the horizon turning to clear blue overhead.
    Colour c = Mix(kHaze, kHighSky, Smoothstep(-0.02, 0.32, e));
    c = Mix(c, kZenith, Smoothstep(0.3, 1.0, e));

    // The sun stands where the game's light comes from, (0.5, 1, 0.5).
    const double sun = (0.5 * d.x + d.y + 0.5 * d.z) / 1.2247449;
    const double glow = 0.35 * std::pow(std::max(0.0, sun), 40) + 0.12 * std::pow(std::max(0.0, sun), 6);
    c = {c.r + glow, c.g + glow * 0.97, c.b + glow * 0.85, 1};
    c = Over(c, Colour{1, 0.99, 0.92}, Smoothstep(0.9986, 0.9991, sun));

    // Fair-weather clouds on a layer high above, thinning into the haze far off.
    if (e > 0.005) {
        const double reach = 900 / e;
        const double px = d.x * reach, pz = d.z * reach;
        const double density = Fbm(px / 1500, pz / 1500, 5, 419u) + 0.25 * Fbm(px / 5000, pz / 5000, 2, 421u);
        const double cover = Smoothstep(0.02, 0.42, density);
        const double body = 0.80 + 0.2 * Smoothstep(0.1, 0.6, density) + 0.06 * Fbm(px / 400, pz / 400, 3, 433u);
        const double far = Smoothstep(0.015, 0.2, e);
        const Colour cloud = {body, body, body * 1.02};
        c = Over(c, Mix(kHaze, cloud, far), cover * (0.35 + 0.6 * far));
    }

    // Far hills fading blue into the haze, then the distant lowland below.
    const double ridge = HillLine(ax, az);
    if (e < ridge) {
        const double below = ridge - e;
        Colour hills = Mix(kHaze, kFarHills, Smoothstep(0, 0.02, below) * 0.8 + 0.2);
        const double reach = e < -0.005 ? 150 / -e : 1e5;
        const double fields = Fbm(d.x * reach / 260, d.z * reach / 260, 4, 439u);
        const Colour land = Shade(kLand, 0.92 + 0.1 * fields);
        hills = Mix(hills, land, Smoothstep(0.0, -0.35, e));
        // A soft edge on the hill line keeps it from looking cut out.
        c = Mix(c, hills, Smoothstep(0, 0.004, below));
    }
    return c;
}

}  // namespace

Image MakeSkyFace(int face, int size)
{
    const double last = size - 1;
    return Render(size, size, 1, [&](double x, double y) {
        // Pixel centres map onto 0..1 exactly, so edge texels sample the box's edges.
        const double s = (x - 0.5) / last, t = 1 - (y - 0.5) / last;
        const Vec p = FacePoint(face, s, t);
        return SkyColour({p.x - kCentre.x, p.y - kCentre.y, p.z - kCentre.z});
    });
}

}  // namespace assetgen
