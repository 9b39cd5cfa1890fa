// Billboard trees. The game stretches each over a quad half as wide as tall,
// bottom row at the ground, and keeps only texels with alpha above 0.9; so each
// picture is 256 x 512, fully opaque on the tree and fully clear elsewhere. The
// clear texels carry a dark foliage colour so that filtering at the outline
// does not bring in a bright fringe.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assetgen/pictures/Noise.h"
#include "assetgen/pictures/Paint.h"
#include "assetgen/pictures/Pictures.h"

namespace assetgen {
namespace {

constexpr int kWidth = 256, kHeight = 512;

// Alpha becomes all or nothing after supersampling.
Image CutOut(Image image)
{
    for (Rgba& p : image.pixels) p.a = p.a >= 128 ? 255 : 0;
    return image;
}

Colour Bark(double x, double y, double across)
{
    const double grain = Fbm(x / 3.0, y / 18.0, 3, 503u);
    const double shade = 0.75 + 0.35 * (0.5 - across) + 0.25 * grain;
    return Shade(Colour{0.36, 0.25, 0.16}, shade);
}

}  // namespace

Image MakeFir()
{
    const Colour needles = {0.09, 0.26, 0.12};
    const Colour tips = {0.27, 0.46, 0.20};
    const Colour clear = {0.07, 0.18, 0.08, 0};
    constexpr int tiers = 8;
    return CutOut(Render(kWidth, kHeight, 2, [&](double x, double y) {
        const double u = x / kWidth - 0.5;       // -0.5 .. 0.5 across
        const double v = 1 - y / kHeight;        // 0 at the ground, 1 at the top
        const double r = std::fabs(u);
        // Foliage: stacked drooping tiers inside a cone from the apex down to v 0.1.
        const double apex = 0.985, foot = 0.1;
        for (int k = tiers - 1; k >= 0; --k) {
            // Tiers get shorter towards the top.
            const double a = double(k) / tiers, b = double(k + 1) / tiers;
            const double bottom = foot + (apex - foot) * (1 - std::pow(1 - a, 1.25));
            const double top = foot + (apex - foot) * (1 - std::pow(1 - b, 1.25)) + 0.05;
            const double width = 0.47 * (apex - bottom) / (apex - foot) + 0.03;
            const double q = (v - bottom) / (top - bottom);
            // The tier's lower edge droops towards its tips, by up to 0.035 of the height.
            if (q > 1 || q < -0.05 / (top - bottom) || r > width * 1.15) continue;
            const double edgeNoise = 0.10 * Fbm(y / 7.0, k * 13.0, 2, 509u);
            const double half = width * std::pow(1 - std::max(0.0, q), 1.3) * (1 + edgeNoise);
            const double spread = std::min(1.0, r / width);
            const double droop = 0.03 * spread * spread + 0.006 * (1 + Fbm(x / 3.0, k * 7.0, 2, 521u));
            if (v < bottom - droop || r > half) continue;
            const double out = half > 0 ? r / half : 1;
            const double speckle = Fbm(x / 2.0, y / 2.0, 2, 523u);
            double shade = 0.55 + 0.35 * Clamp01(q + 0.3) + 0.2 * u / width + 0.25 * speckle;
            shade *= 0.8 + 0.35 * out;
            Colour c = Mix(needles, tips, Smoothstep(0.65, 1.0, out) * (0.6 + 0.4 * speckle));
            return Shade(c, shade);
        }
        // Trunk below and between the lowest tiers.
        const double trunkHalf = 0.032 - 0.012 * v;
        if (v < 0.6 && r < trunkHalf) return Bark(x, y, u / trunkHalf * 0.5 + 0.5);
        return clear;
    }));
}

Image MakeBroadTree()
{
    struct Cluster {
        double x, y, radius;
    };
    // Leaf clusters scattered over an oval crown, larger towards its middle.
    std::vector<Cluster> clusters;
    for (int i = 0; i < 40; ++i) {
        const double a = HashUnit(i, 1, 541u) * 6.2831853, d = std::sqrt(HashUnit(i, 2, 541u));
        const double cx = 128 + std::cos(a) * d * 92, cy = 168 + std::sin(a) * d * 120;
        clusters.push_back({cx, cy, 36 - 12 * d + 8 * HashUnit(i, 3, 541u)});
    }
    const Colour leaves = {0.20, 0.42, 0.13};
    const Colour lit = {0.50, 0.66, 0.24};
    const Colour clear = {0.12, 0.24, 0.08, 0};
    return CutOut(Render(kWidth, kHeight, 2, [&](double x, double y) {
        // The nearest-to-centre cluster over this point shades it like a lit ball.
        double best = 0;
        const Cluster* hit = nullptr;
        const double wobble = 0.12 * Fbm(x / 9.0, y / 9.0, 3, 547u);
        for (const Cluster& c : clusters) {
            const double d = std::hypot(x - c.x, y - c.y) / c.radius;
            const double inside = 1 + wobble - d;
            if (inside > 0 && inside + 0.002 * c.y > best) {
                best = inside + 0.002 * c.y;
                hit = &c;
            }
        }
        // Leaves: small bright and dark flecks.
        const double speckle = Fbm(x / 2.2, y / 2.2, 2, 557u) * 1.6;
        if (hit) {
            const double nx = (x - hit->x) / hit->radius, ny = (y - hit->y) / hit->radius;
            const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
            // Gaps in the foliage let the sky through at the crown's ragged parts.
            const bool gap = speckle < -0.6 && std::hypot(nx, ny) > 0.6;
            if (!gap) {
                const double light = Clamp01(-0.45 * nx - 0.6 * ny + 0.65 * nz);
                const double crown = Clamp01((300 - y) / 260);  // the crown's top catches more sun
                Colour c = Mix(leaves, lit, Clamp01(light * (0.6 + 0.4 * crown) + 0.25 * speckle));
                return Shade(c, 0.45 + 0.5 * light + 0.2 * crown + 0.15 * speckle);
            }
        }
        // Trunk from the bottom centre, forking into two limbs under the crown.
        const double v = 1 - y / kHeight, u = x - kWidth / 2.0;
        const double trunkHalf = 15 - 9 * v;
        if (v < 0.62 && std::fabs(u) < trunkHalf) return Bark(x, y, u / trunkHalf * 0.5 + 0.5);
        for (int side = -1; side <= 1; side += 2) {
            // A limb from (128, 330) out to (128 + 55 side, 210).
            const double t = Clamp01((330 - y) / 120);
            const double cx = kWidth / 2.0 + side * 55 * t * t, half = 6 - 3.5 * t;
            if (y < 330 && y > 200 && std::fabs(x - cx) < half) return Bark(x, y, (x - cx) / half * 0.5 + 0.5);
        }
        return clear;
    }));
}

}  // namespace assetgen
