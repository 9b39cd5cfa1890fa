#include "effects/PuffOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Sides of the outline: each a line that touches the shown part from one of
// this many directions evenly round. Sixteen keep a round puff's outline
// within a few per cent of its area at 16 corners a puff.
constexpr int kSides = 16;
// Linear filtering reads a texel from half a texel beyond its own square;
// the outline keeps a quarter texel more for rounding in the interpolation.
constexpr float kReach = 0.75f;

bool Coincide(const PuffOutline::Corner& a, const PuffOutline::Corner& b)
{
    constexpr float kRounding = 1e-5f;
    return std::fabs(a.s - b.s) < kRounding && std::fabs(a.t - b.t) < kRounding;
}

const std::vector<PuffOutline::Corner> kSquare = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};

}  // namespace

PuffOutline::PuffOutline() : corners(kSquare) {}

PuffOutline::PuffOutline(const unsigned char* pixels, int width, int height, int bytesPerPixel)
    : corners(kSquare)
{
    if (!pixels || width <= 0 || height <= 0 || (bytesPerPixel != 1 && bytesPerPixel != 4)) return;

    // How far the shown part reaches in each direction (angle a, measured in
    // the (s, t) plane from +s): the largest s cos a + t sin a over it.
    float reach[kSides];
    std::fill(std::begin(reach), std::end(reach), -std::numeric_limits<float>::infinity());
    bool shown = false;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (pixels[(size_t(row) * width + column) * bytesPerPixel + bytesPerPixel - 1] == 0) continue;
            // The texture repeats: a texel on the rim shows beyond the opposite rim as well.
            if (row == 0 || column == 0 || row == height - 1 || column == width - 1) return;
            shown = true;
            const float s0 = (column - kReach) / width, s1 = (column + 1 + kReach) / width;
            const float t0 = (row - kReach) / height, t1 = (row + 1 + kReach) / height;
            for (int side = 0; side < kSides; ++side) {
                const double a = 2.0 * M_PI * side / kSides;
                const float cs = float(std::cos(a)), sn = float(std::sin(a));
                // The farthest corner of the texel's reach along the direction.
                const float s = cs >= 0 ? s1 : s0, t = sn >= 0 ? t1 : t0;
                reach[side] = std::max(reach[side], s * cs + t * sn);
            }
        }
    }
    corners.clear();
    if (!shown) return;

    // Each corner where the lines of two neighbouring directions cross. The
    // directions go anticlockwise in (s, t), which is clockwise in (t, s).
    for (int side = 0; side < kSides; ++side) {
        const int next = (side + 1) % kSides;
        const double a = 2.0 * M_PI * side / kSides, b = 2.0 * M_PI * next / kSides;
        const double det = std::sin(b - a);
        const double s = (reach[side] * std::sin(b) - reach[next] * std::sin(a)) / det;
        const double t = (reach[next] * std::cos(a) - reach[side] * std::cos(b)) / det;
        const Corner corner{float(std::clamp(s, 0.0, 1.0)), float(std::clamp(t, 0.0, 1.0))};
        // Where a side is no longer than rounding, its two corners are one.
        if (corners.empty() || !Coincide(corner, corners.back())) corners.push_back(corner);
    }
    while (corners.size() > 1 && Coincide(corners.front(), corners.back())) corners.pop_back();
}
