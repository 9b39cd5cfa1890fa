#pragma once
#include <vector>

// Where a picture can show: a convex polygon round every point at which
// linear filtering of the picture, repeating as a texture does, reads a texel
// of alpha above a threshold. A drawing whose fragments add nothing (an
// additive blend weighted by alpha) or are discarded (an alpha test) at or
// below that alpha can draw the outline instead of the picture's whole
// square: every pixel stays as it was, for the fragments of the clear parts
// it spares.
class CPictureOutline {
public:
    // A point in texture coordinates, s along the picture's rows, t across them.
    struct Corner {
        float s = 0.0f;
        float t = 0.0f;
    };

    // The whole square: for a picture without alpha, or none at all.
    CPictureOutline();
    // From the pixels as they are uploaded, row 0 at t = 0, each pixel
    // bytesPerPixel bytes with the alpha last (1 for an alpha-only picture,
    // 4 for RGBA; with 3 there is no alpha and the outline is the square).
    // A texel shows when its alpha byte is above alphaAbove: filtering mixes
    // texels, so it can give more than that only near such a texel.
    CPictureOutline(const unsigned char* pixels, int width, int height, int bytesPerPixel, int alphaAbove = 0);

    // In order round the outline, anticlockwise in the (s, t) plane, as a
    // square is drawn from (1, 0) to (1, 1), (0, 1) and (0, 0); none when
    // nothing of the picture shows.
    const std::vector<Corner>& Corners() const { return corners; }

private:
    std::vector<Corner> corners;
};
