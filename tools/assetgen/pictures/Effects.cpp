// Pictures of the effects: the squinting ball, the fire's puffs and the
// fountain's sprite.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assetgen/pictures/Noise.h"
#include "assetgen/pictures/Paint.h"
#include "assetgen/pictures/Pictures.h"

namespace assetgen {
namespace {

// Hue 0..1 round the colour wheel at full saturation.
Colour Hue(double h)
{
    const double r = Clamp01(std::fabs(std::fmod(h * 6, 6.0) - 3) - 1);
    const double g = Clamp01(2 - std::fabs(std::fmod(h * 6, 6.0) - 2));
    const double b = Clamp01(2 - std::fabs(std::fmod(h * 6, 6.0) - 4));
    return {r, g, b};
}

}  // namespace

// The ball wraps the picture round a sphere: x goes once round its equator, y
// from the top pole (row 0) to the bottom pole. It shows three spiral bands in
// shifting colours with open gaps between them, an equator band and, on either
// side, a pair of cross-eyed eyes; only those are opaque. Near the equator a
// pixel spans twice as much of the ball across as up, so the eyes are drawn as
// tall ovals to look round on the ball.
Image MakeSquintBall()
{
    constexpr int size = 256;
    Image image = Render(size, size, 3, [](double x, double y) {
        const double s = x / size, t = 1 - y / size;
        const double spiral = std::fmod(3 * s + 2.2 * t + 10, 1.0);
        const Colour band = Hue(std::fmod(t * 1.5 + 0.8, 1.0));
        Colour c = Shade(band, 0.8 + 0.2 * std::sin(spiral * 3.14159));
        double alpha = spiral < 0.5 ? 1 : 0;
        if (std::fabs(t - 0.5) < 0.035) {
            c = {0.1, 0.08, 0.12};
            alpha = 1;
        }
        for (double centre : {0.25, 0.75}) {
            for (int side = -1; side <= 1; side += 2) {
                const double ex = (s - centre - side * 0.05) * size / 13.0, ey = (t - 0.6) * size / 26.0;
                const double r = std::hypot(ex, ey);
                if (r < 1.15) {
                    // Black rim, white eye, pupils turned in towards the nose.
                    const double px = ex + side * 0.45, py = ey + 0.1;
                    const double pupil = std::hypot(px, py);
                    c = r > 1.0 ? Colour{0.05, 0.05, 0.05} : (pupil < 0.38 ? Colour{0.05, 0.05, 0.2} : Colour{1, 1, 0.97});
                    if (pupil < 0.12 && px < 0 && py < 0) c = {1, 1, 1};
                    alpha = 1;
                }
            }
        }
        c.a = alpha;
        return c;
    });
    // Opaque only inside the shapes: the game cuts the ball out at alpha 0.9.
    for (Rgba& p : image.pixels) p.a = p.a >= 128 ? 255 : 0;
    return image;
}

// A puff of the plume: a few round billows of smoke stacked up its middle,
// each lit warm from the crater below and dimmer on top, their edges clear
// cut so that the single puffs show in the plume. The plume adds up to 30 of
// them over a sky that is nearly white already near the horizon (and the fog
// whitens them further off), so each is faint, its alpha at most 0.32. The
// billows lie in a column a third of the puff wide, and the puff is brightest
// in its lower middle: the young puffs, small and at their most opaque, lie
// wholly over the crater, and the tops of the older ones, which reach far up,
// would pile up in the middle of the column; the lowest rim of the picture is
// fainter too, where every puff's foot meets over the crater. So their sum is
// a glowing column from its foot up that does not run to white. Nothing lies
// beyond a circle inside the picture, which leaves the square's corners and
// rim fully transparent, and little beside the column, which the plume draws
// only where a puff shows.
// The game maps the picture's x (its columns) to the puff's height and its
// rows across it, so u below runs across the puff and v up it.
Image MakeSmokePuff(int variant)
{
    constexpr int size = 128;
    constexpr double kPeakAlpha = 0.32;
    const uint32_t seed = 800u + 17u * uint32_t(variant);
    struct Billow {
        double u, v, radius;
    };
    // The first billow low on the puff, where the plume leaves the crater;
    // the others spread evenly up it, each picture leaning its own way so
    // that the puffs do not line up.
    const int billows = 4 + variant;
    const double lean = (variant - 1) * 0.12;
    std::vector<Billow> cluster;
    for (int i = 0; i < billows; ++i) {
        const double v = i == 0 ? -0.5 : -0.55 + 1.25 * (i - 0.75 + 0.5 * HashUnit(i, 0, seed)) / (billows - 1);
        const double u = (HashUnit(i, 1, seed) * 2 - 1) * 0.34 * (1.0 + 0.5 * v) + lean * (v + 0.7);
        const double radius = (0.16 + 0.1 * HashUnit(i, 2, seed)) * (1.0 + 0.3 * v);
        cluster.push_back({u, v, radius});
    }
    return Render(size, size, 2, [&](double x, double y) {
        const double v = x / size * 2 - 1, u = y / size * 2 - 1;
        double clear = 1.0, light = 0.0, weight = 0.0;
        for (const Billow& b : cluster) {
            const double inside = Smoothstep(1.0, 0.85, std::hypot(u - b.u, v - b.v) / b.radius);
            clear *= 1.0 - 0.9 * inside;
            light += inside * (0.5 + 0.5 * Clamp01(0.5 - 0.5 * (v - b.v) / b.radius));
            weight += inside;
        }
        const double shade = weight > 0 ? light / weight : 0;
        // Wisps and thin places torn into the billows.
        const double grain = Clamp01(0.55 + 0.9 * Fbm(x / 14.0, y / 14.0, 4, seed + 5));
        const double rim = Smoothstep(1.0, 0.9, std::hypot(u, v));
        const double foot = 1.0 - 0.2 * Smoothstep(0.2, -0.8, v);
        const double top = 1.0 - 0.5 * Smoothstep(-0.2, 0.8, v);
        const double alpha = kPeakAlpha * (1.0 - clear) * grain * rim * foot * top;
        return Colour{shade, shade * 0.9, shade * 0.6, alpha};
    });
}

// Black everywhere the sprite should add nothing. Point sprites take t = 0 at
// the top of the point while the reader puts the file's bottom row at t = 0,
// so the face is stored upside down to show upright in the fountain.
Image MakeWonderSprite()
{
    constexpr int size = 128;
    return Render(size, size, 3, [](double x, double y) {
        const double u = x / size * 2 - 1, v = y / size * 2 - 1;  // v: up on screen, down the file
        const double r = std::hypot(u, v);
        const Colour face = Mix(Colour{1.0, 0.97, 0.7}, Colour{1.0, 0.72, 0.1}, Smoothstep(0.0, 0.6, r));
        const double glow = Smoothstep(0.95, 0.6, r) * 0.55;
        Colour c = Shade(Colour{1.0, 0.6, 0.1}, glow);
        if (r < 0.6) {
            c = face;
            // Eyes and a wide smile cut dark into the face.
            for (int side = -1; side <= 1; side += 2) {
                if (std::hypot((u - side * 0.2) / 0.07, (v - 0.17) / 0.13) < 1) c = {0.15, 0.05, 0};
            }
            const double smile = std::fabs(std::hypot(u, v + 0.02) - 0.36);
            if (smile < 0.05 && v < -0.08) c = {0.15, 0.05, 0};
        }
        const double edge = Smoothstep(0.62, 0.58, r);
        return Mix(Shade(Colour{1.0, 0.6, 0.1}, glow), c, edge);
    });
}

}  // namespace assetgen
