#pragma once
#include <cstddef>
#include <vector>

#include "assetgen/formats/Image.h"
#include "assetgen/formats/Vec3.h"

namespace assetgen {

// A small software renderer for the contact sheets: textured, flat-lit
// triangles with a depth buffer, drawn with an orthographic camera.
class Rasterizer {
public:
    Rasterizer(int width, int height, Rgba background);

    // The camera looks at `centre` from the direction (yaw degrees about z from
    // +x, elevation degrees up), `pixelsPerUnit` across the picture; z is up.
    void SetCamera(Vec3 centre, float yawDegrees, float elevationDegrees, float pixelsPerUnit);

    // A triangle with texture coordinates (0..1 over texture, row t = t *
    // height) whose front is counter-clockwise; back faces are not drawn.
    // Without a texture it takes colour.
    void Triangle(const Vec3 p[3], const float s[3], const float t[3], const Image* texture, Rgba colour);

    const Image& Picture() const { return picture_; }

private:
    Vec3 ToScreen(const Vec3& p) const;

    Image picture_;
    std::vector<float> depth_;
    Vec3 centre_, right_, up_, toward_;
    float pixelsPerUnit_ = 1;
};

}  // namespace assetgen
