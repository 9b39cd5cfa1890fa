#include "resources/CPictureOutline.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Sides of the outline: each a line that touches the shown part from one of
// this many directions evenly round. Sixteen keep a round picture's outline
// within a few per cent of its area at 16 corners.
constexpr int kSides = 16;
// Linear filtering reads a texel from half a texel beyond its own square;
// the outline keeps a quarter texel more for rounding in the interpolation.
constexpr float kReach = 0.75f;

bool Coincide(const CPictureOutline::Corner& a, const CPictureOutline::Corner& b)
{
    constexpr float kRounding = 1e-5f;
    return std::fabs(a.s - b.s) < kRounding && std::fabs(a.t - b.t) < kRounding;
}

// A corner's coordinate in the square; one within rounding of its edge goes
// onto it, which only widens the outline.
float ToSquare(double v)
{
    constexpr double kRounding = 1e-5;
    if (v < kRounding) return 0.0f;
    if (v > 1.0 - kRounding) return 1.0f;
    return float(v);
}

const std::vector<CPictureOutline::Corner> kSquare = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};

// The parts of the span low..high (texture coordinates, reaching past 0 or 1
// by less than a texel) that the repeating texture maps into 0..1: the span
// itself, clamped, and what reaches past an edge, come round at the other.
int Wrapped(float low, float high, float parts[2][2])
{
    int count = 0;
    parts[count][0] = std::max(low, 0.0f), parts[count][1] = std::min(high, 1.0f), ++count;
    if (low < 0.0f) parts[count][0] = 1.0f + low, parts[count][1] = 1.0f, ++count;
    if (high > 1.0f) parts[count][0] = 0.0f, parts[count][1] = high - 1.0f, ++count;
    return count;
}

}  // namespace

CPictureOutline::CPictureOutline() : corners(kSquare) {}

CPictureOutline::CPictureOutline(const unsigned char* pixels, int width, int height, int bytesPerPixel,
                                 int alphaAbove)
    : corners(kSquare)
{
    if (!pixels || width <= 0 || height <= 0 || (bytesPerPixel != 1 && bytesPerPixel != 4)) return;

    // How far the shown part reaches in each direction (angle a, measured in
    // the (s, t) plane from +s): the largest s cos a + t sin a over it.
    float reach[kSides];
    std::fill(std::begin(reach), std::end(reach), -std::numeric_limits<float>::infinity());
    float cosines[kSides], sines[kSides];
    for (int side = 0; side < kSides; ++side) {
        const double a = 2.0 * M_PI * side / kSides;
        cosines[side] = float(std::cos(a));
        sines[side] = float(std::sin(a));
    }
    bool shown = false;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (pixels[(size_t(row) * width + column) * bytesPerPixel + bytesPerPixel - 1] <= alphaAbove) continue;
            shown = true;
            // The texel's reach, and on the rim its reach round the other side.
            float sParts[3][2], tParts[3][2];
            const int sCount = Wrapped((column - kReach) / width, (column + 1 + kReach) / width, sParts);
            const int tCount = Wrapped((row - kReach) / height, (row + 1 + kReach) / height, tParts);
            for (int i = 0; i < sCount; ++i) {
                for (int j = 0; j < tCount; ++j) {
                    for (int side = 0; side < kSides; ++side) {
                        // The farthest corner of the box along the direction.
                        const float s = cosines[side] >= 0 ? sParts[i][1] : sParts[i][0];
                        const float t = sines[side] >= 0 ? tParts[j][1] : tParts[j][0];
                        reach[side] = std::max(reach[side], s * cosines[side] + t * sines[side]);
                    }
                }
            }
        }
    }
    corners.clear();
    if (!shown) return;

    // Each corner where the lines of two neighbouring directions cross; the
    // directions go anticlockwise. With the four axes among the directions,
    // the outline stays inside the shown part's box, within the square.
    for (int side = 0; side < kSides; ++side) {
        const int next = (side + 1) % kSides;
        const double det = double(cosines[side]) * sines[next] - double(sines[side]) * cosines[next];
        const double s = (reach[side] * sines[next] - reach[next] * sines[side]) / det;
        const double t = (reach[next] * cosines[side] - reach[side] * cosines[next]) / det;
        const Corner corner{ToSquare(s), ToSquare(t)};
        // Where a side is no longer than rounding, its two corners are one.
        if (corners.empty() || !Coincide(corner, corners.back())) corners.push_back(corner);
    }
    while (corners.size() > 1 && Coincide(corners.front(), corners.back())) corners.pop_back();
}
