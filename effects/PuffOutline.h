#pragma once
#include <cstdint>
#include <vector>

// Where a puff's picture can show: a convex polygon round every point at
// which linear filtering of the picture reads a texel of alpha above 0. The
// plume adds its puffs with the source alpha as weight, so a fragment outside
// the outline adds nothing, and drawing the outline instead of the whole
// square leaves every pixel as it was while sparing the fragments of the
// picture's clear corners and rim.
class PuffOutline {
public:
    // A point in texture coordinates, s along the picture's rows, t across them.
    struct Corner {
        float s = 0.0f;
        float t = 0.0f;
    };

    // The whole square: for a picture without alpha, or none at all.
    PuffOutline();
    // From the pixels as they are uploaded, row 0 at t = 0, each pixel
    // bytesPerPixel bytes with the alpha last (1 for an alpha-only picture,
    // 4 for RGBA; with 3 there is no alpha and the outline is the square).
    PuffOutline(const unsigned char* pixels, int width, int height, int bytesPerPixel);

    // In order round the outline, turning clockwise in the (t, s) plane, as the
    // puff's square is drawn; none when the picture is clear everywhere.
    const std::vector<Corner>& Corners() const { return corners; }

private:
    std::vector<Corner> corners;
};
