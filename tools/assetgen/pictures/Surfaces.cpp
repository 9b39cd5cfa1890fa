// Pictures of surfaces: the ground's detail grain, masonry, pool tiles, water
// and the altar's stone. Those the game repeats across a surface tile seamlessly.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assetgen/pictures/Noise.h"
#include "assetgen/pictures/Paint.h"
#include "assetgen/pictures/Pictures.h"

namespace assetgen {
namespace {

// One block of a course of masonry: which block a point falls in, and how far
// the point lies inside it (pixels to the nearest joint).
struct BlockHit {
    int id;
    double inside;
};

// Courses of blocks of random lengths, running along a, stacked along b; the
// layout repeats every length along a and every courses x courseWidth along b.
class Masonry {
public:
    Masonry(double length, int courses, double courseWidth, double minBlock, double maxBlock, uint32_t seed)
        : length(length), courseWidth(courseWidth), joints(courses)
    {
        for (int c = 0; c < courses; ++c) {
            double at = HashUnit(c, 0, seed) * maxBlock;
            const double first = at;
            joints[c].push_back(at);
            for (int i = 1;; ++i) {
                const double step = minBlock + (maxBlock - minBlock) * HashUnit(c, i, seed);
                if (at + step > first + length - minBlock * 0.75) break;
                at += step;
                joints[c].push_back(at);
            }
        }
    }

    BlockHit At(double a, double b) const
    {
        const int courses = int(joints.size());
        const double rows = courses * courseWidth;
        b = std::fmod(std::fmod(b, rows) + rows, rows);
        const int c = std::min(courses - 1, int(b / courseWidth));
        const std::vector<double>& j = joints[c];
        // Bring a into [first joint, first joint + length).
        a = std::fmod(std::fmod(a - j[0], length) + length, length) + j[0];
        size_t i = std::upper_bound(j.begin(), j.end(), a) - j.begin() - 1;
        const double start = j[i], end = i + 1 < j.size() ? j[i + 1] : j[0] + length;
        const double across = std::min(b - c * courseWidth, (c + 1) * courseWidth - b);
        return {int(c * 1000 + i), std::min({a - start, end - a, across})};
    }

private:
    double length, courseWidth;
    std::vector<std::vector<double>> joints;
};

// Surface normal from a height field by central differences, x right and y up
// the picture, z out of it; strength scales the slopes.
void NormalAt(const std::vector<double>& h, int w, int hgt, int x, int y, double strength, double n[3], bool wrap)
{
    auto at = [&](int px, int py) {
        if (wrap) {
            px = (px + w) % w;
            py = (py + hgt) % hgt;
        } else {
            px = std::clamp(px, 0, w - 1);
            py = std::clamp(py, 0, hgt - 1);
        }
        return h[size_t(py) * w + px];
    };
    const double dx = (at(x + 1, y) - at(x - 1, y)) * 0.5 * strength;
    const double dy = (at(x, y - 1) - at(x, y + 1)) * 0.5 * strength;  // rows grow downwards
    const double len = std::sqrt(dx * dx + dy * dy + 1);
    n[0] = -dx / len;
    n[1] = -dy / len;
    n[2] = 1 / len;
}

// Light falling from the upper left of the picture onto a relief.
double Lit(const double n[3]) { return Clamp01(-0.45 * n[0] + 0.45 * n[1] + 0.77 * n[2]); }

}  // namespace

Image MakeTerrainTile()
{
    constexpr int size = 256;
    std::vector<double> value(size_t(size) * size);
    double sum = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Soft patches, clumps of grass and fine grit; every layer wraps at the tile's edge.
            const double patches = Fbm(x / 64.0, y / 64.0, 3, 601u, 4);
            const double clumps = Fbm(x / 16.0, y / 16.0, 3, 607u, 16);
            const double blades = GradientNoise(x / 2.0, y / 6.0, 613u, 128) + GradientNoise(x / 6.0, y / 2.0, 617u, 128);
            const double grit = GradientNoise(x / 1.3, y / 1.3, 619u, 197);
            const double v = 0.16 * patches + 0.18 * clumps + 0.07 * blades + 0.05 * grit;
            value[size_t(y) * size + x] = v;
            sum += v;
        }
    }
    // Centred on 128 exactly, so that doubling the modulation keeps the colour map's brightness.
    const double mean = sum / value.size();
    Image tile(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double g = 128 + 255 * (value[size_t(y) * size + x] - mean);
            const uint8_t b = uint8_t(std::lround(std::clamp(g, 0.0, 255.0)));
            tile.At(x, y) = {b, b, b, 255};
        }
    }
    return tile;
}

// The rising wall repeats this picture 5 times per 256 units with the picture's
// x running up the wall and y along it, so the courses run down the picture.
Image MakeStoneBlocks()
{
    constexpr int size = 256;
    const Masonry masonry(size, 8, 32, 40, 88, 631u);
    std::vector<double> height(size_t(size) * size);
    std::vector<int> ids(height.size());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const BlockHit hit = masonry.At(y, x);
            const double rough = Fbm(x / 10.0, y / 10.0, 4, 641u, 26);
            height[size_t(y) * size + x] = Smoothstep(1.0, 7.0, hit.inside + 1.5 * rough) * 6 + 2.5 * rough;
            ids[size_t(y) * size + x] = hit.id;
        }
    }
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const size_t i = size_t(y) * size + x;
            double n[3];
            NormalAt(height, size, size, x, y, 0.9, n, true);
            const bool joint = height[i] < 2.2;
            const double tint = HashUnit(ids[i], 7, 643u);
            Colour stone = Mix(Colour{0.50, 0.48, 0.44}, Colour{0.62, 0.56, 0.47}, tint);
            stone = Shade(stone, 0.9 + 0.2 * HashUnit(ids[i], 9, 643u) + 0.12 * Fbm(x / 3.0, y / 3.0, 2, 647u, 85));
            const Colour mortar = {0.33, 0.32, 0.30};
            const Colour c = joint ? mortar : stone;
            image.At(x, y) = ToRgba(Shade(c, 0.45 + 0.75 * Lit(n)));
        }
    }
    return image;
}

// The corner wall's panel shows the picture once: its x runs down the panel's
// 30 units of height (column 0 at the top) and its y along the 200 units of
// length, so the picture is 128 x 1024 to keep the bricks in proportion. The
// normal map holds the same relief in the picture's own axes: red along +x,
// green up the picture (towards its top row), blue out of the wall.
PictureAndNormals MakeCornerWall()
{
    constexpr int w = 128, h = 1024;
    constexpr double coping = 14;  // a course of capstones along the top
    const Masonry bricks(h, 9, (w - coping) / 9.0, 30, 38, 661u);
    const Masonry caps(h, 1, coping, 60, 90, 673u);
    std::vector<double> height(size_t(w) * h);
    std::vector<int> ids(height.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool cap = x < coping;
            const BlockHit hit = cap ? caps.At(y, x) : bricks.At(y, x - coping);
            const double rough = Fbm(x / 6.0, y / 6.0, 3, 677u);
            const double face = Smoothstep(0.6, 3.0, hit.inside + 0.6 * rough);
            height[size_t(y) * w + x] = face * (cap ? 4.0 : 3.0) + 0.5 * rough;
            ids[size_t(y) * w + x] = cap ? -1 - hit.id : hit.id;
        }
    }
    PictureAndNormals out{Image(w, h), Image(w, h)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            double n[3];
            NormalAt(height, w, h, x, y, 0.8, n, false);
            out.normals.At(x, y) = ToRgba({n[0] * 0.5 + 0.5, n[1] * 0.5 + 0.5, n[2] * 0.5 + 0.5});
            const bool joint = height[i] < 0.9;
            const double tint = HashUnit(ids[i], 3, 683u);
            const double fleck = Fbm(x / 2.0, y / 2.0, 2, 691u);
            Colour c;
            if (joint) {
                c = {0.62, 0.60, 0.56};
            } else if (ids[i] < 0) {
                c = Shade(Mix(Colour{0.55, 0.54, 0.52}, Colour{0.66, 0.64, 0.60}, tint), 0.95 + 0.1 * fleck);
            } else {
                c = Shade(Mix(Colour{0.55, 0.25, 0.17}, Colour{0.72, 0.40, 0.26}, tint), 0.92 + 0.12 * fleck);
            }
            // A little ambient shading in the joints; the wall's light does the rest.
            out.picture.At(x, y) = ToRgba(Shade(c, 0.8 + 0.2 * Smoothstep(0.0, 1.5, height[i])));
        }
    }
    return out;
}

// Glazed pool tiles, 8 x 8 with white grout; a ring of deep blue tiles frames
// light aqua ones. The pool lays the picture once over each of its faces.
Image MakePoolTiles()
{
    constexpr int size = 256, tile = 32;
    return Render(size, size, 2, [](double x, double y) {
        const int tx = int(x) / tile, ty = int(y) / tile;
        const double lx = std::fmod(x, tile), ly = std::fmod(y, tile);
        const double edge = std::min({lx, ly, tile - lx, tile - ly});
        const Colour grout = Shade(Colour{0.86, 0.87, 0.85}, 0.95 + 0.05 * GradientNoise(x / 2, y / 2, 701u));
        if (edge < 1.6) return grout;
        const bool border = tx == 0 || ty == 0 || tx == 7 || ty == 7;
        const double tint = HashUnit(tx, ty, 709u);
        Colour c = border ? Mix(Colour{0.08, 0.24, 0.55}, Colour{0.12, 0.32, 0.65}, tint)
                          : Mix(Colour{0.34, 0.68, 0.78}, Colour{0.45, 0.78, 0.84}, tint);
        // Rounded glazed edge and a soft sheen across each tile.
        const double bevel = Smoothstep(1.6, 4.5, edge);
        const double sheen = 0.12 * Smoothstep(0.9, 0.0, std::fabs((lx + ly) / tile - 0.8));
        c = Shade(c, 0.78 + 0.22 * bevel + 0.04 * Fbm(x / 5, y / 5, 2, 719u));
        return Mix(c, Colour{1, 1, 1}, sheen);
    });
}

// Water: deep turquoise with the bright net of sunlight focused by ripples; tiles.
Image MakeWater()
{
    constexpr int size = 256;
    return Render(size, size, 2, [](double x, double y) {
        const double wx = x + 10 * Fbm(x / 64, y / 64, 2, 727u, 4), wy = y + 10 * Fbm(x / 64 + 5, y / 64 + 5, 2, 733u, 4);
        double light = 0;
        for (int layer = 0; layer < 2; ++layer) {
            const double n = GradientNoise(wx / 32 + layer * 0.37, wy / 32, 739u + layer, 8);
            light += std::pow(1 - std::fabs(n), 7.0) * (layer == 0 ? 0.65 : 0.45);
        }
        const double depth = 0.5 + 0.5 * Fbm(x / 128, y / 128, 2, 743u, 2);
        const Colour deep = Mix(Colour{0.04, 0.24, 0.38}, Colour{0.08, 0.36, 0.48}, depth);
        return Mix(deep, Colour{0.70, 0.92, 0.98}, Clamp01(light));
    });
}

// The altar's stone: veined pale marble with a carved border and a sun carved in
// the middle of the table top. The pedestal wraps the same picture round itself.
Image MakeAltarStone()
{
    constexpr int size = 256;
    std::vector<double> carve(size_t(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double cx = x - 127.5, cy = y - 127.5;
            const double r = std::hypot(cx, cy);
            const double border = std::min({double(x), double(y), size - 1.0 - x, size - 1.0 - y});
            double depth = 0;
            depth = std::max(depth, Smoothstep(3, 0, std::fabs(border - 14)));   // groove round the edge
            depth = std::max(depth, Smoothstep(3, 0, std::fabs(r - 72)));        // ring
            depth = std::max(depth, Smoothstep(14, 10, r));                      // sun's disc
            const double angle = std::atan2(cy, cx);
            const double ray = std::fabs(std::remainder(angle, 6.2831853 / 12)) * r;
            if (r > 20 && r < 60) depth = std::max(depth, Smoothstep(3.5, 1.0, ray) * Smoothstep(60, 50, r));
            carve[size_t(y) * size + x] = -depth * 3;
        }
    }
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double turbulence = Fbm(x / 60.0, y / 60.0, 5, 751u);
            const double vein = std::pow(1 - std::fabs(std::sin((x * 0.018 + y * 0.011 + 2.6 * turbulence) * 3.14159)), 10.0);
            const double fine = Fbm(x / 3.0, y / 3.0, 2, 757u);
            Colour c = Mix(Colour{0.80, 0.78, 0.73}, Colour{0.71, 0.70, 0.66}, 0.5 + 0.5 * turbulence);
            c = Mix(c, Colour{0.36, 0.40, 0.38}, vein * 0.8);
            c = Shade(c, 0.96 + 0.06 * fine);
            double n[3];
            NormalAt(carve, size, size, x, y, 1.2, n, false);
            const double cut = carve[size_t(y) * size + x];
            c = Shade(c, (0.35 + 0.75 * Lit(n)) * (1 + 0.06 * cut));
            image.At(x, y) = ToRgba(c);
        }
    }
    return image;
}

}  // namespace assetgen
