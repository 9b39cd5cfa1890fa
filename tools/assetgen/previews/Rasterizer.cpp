/*
 * Turns world-space triangles into shaded pixels: Triangle drops back faces, projects the corners
 * with ToScreen and fills the pixels that pass the depth test. SetCamera must come first, since it
 * sets the axes that culling and projection use. The picture and the depth buffer build up over
 * the calls and are not cleared, so one object serves one view.
 */
#include "assetgen/previews/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "assetgen/creatures/SkinPaint.h"
#include "core/Angles.h"

namespace assetgen {

Rasterizer::Rasterizer(int width, int height, Rgba background)
    : picture_(width, height, background), depth_(size_t(width) * height, std::numeric_limits<float>::infinity())
{
}

void Rasterizer::SetCamera(Vec3 centre, float yawDegrees, float elevationDegrees, float pixelsPerUnit)
{
    const float yaw = yawDegrees * float(angle::kPi) / 180, elevation = elevationDegrees * float(angle::kPi) / 180;
    centre_ = centre;
    toward_ = {std::cos(elevation) * std::cos(yaw), std::cos(elevation) * std::sin(yaw), std::sin(elevation)};
    // At yaw 0 and elevation 0 toward_ is +x, which makes right_ +y and up_ +z. Looking straight
    // up or down, this cross product shrinks to nothing, so the elevation must stay short of 90
    // degrees.
    right_ = Normalized(Cross(toward_, {0, 0, 1}));
    right_ = right_ * -1.0f;
    up_ = Cross(right_, toward_) * -1.0f;
    pixelsPerUnit_ = pixelsPerUnit;
}

Vec3 Rasterizer::ToScreen(const Vec3& p) const
{
    const Vec3 d = p - centre_;
    // Screen y grows downwards, hence the minus; a smaller third value is nearer the camera.
    return {picture_.width * 0.5f + Dot(d, right_) * pixelsPerUnit_, picture_.height * 0.5f - Dot(d, up_) * pixelsPerUnit_,
            -Dot(d, toward_)};
}

void Rasterizer::Triangle(const Vec3 p[3], const float s[3], const float t[3], const Image* texture, Rgba colour)
{
    const Vec3 normal = Normalized(Cross(p[1] - p[0], p[2] - p[0]));
    if (Dot(normal, toward_) <= 0) return;  // seen from behind
    const Vec3 light = Normalized({0.5f, 0.3f, 0.8f});
    const float shade = 0.45f + 0.55f * std::max(0.0f, Dot(normal, light));
    const Vec3 a = ToScreen(p[0]), b = ToScreen(p[1]), c = ToScreen(p[2]);
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-6f) return;
    const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(picture_.width - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(picture_.height - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // A weight is the share of the area opposite its corner. With y down, front faces have
            // a negative area, and dividing by it makes the weights inside positive.
            const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
            const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
            const float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            // Plain linear blending is exact here because the projection has no perspective.
            const float z = w0 * a.z + w1 * b.z + w2 * c.z;
            float& stored = depth_[size_t(y) * picture_.width + x];
            if (z >= stored) continue;
            stored = z;
            Rgba texel = colour;
            if (texture && texture->width > 0) {
                const float u = w0 * s[0] + w1 * s[1] + w2 * s[2], v = w0 * t[0] + w1 * t[1] + w2 * t[2];
                // Clamped, not repeated: u = 1 would otherwise land one past the last column.
                const int tx = std::clamp(int(u * texture->width), 0, texture->width - 1);
                const int ty = std::clamp(int(v * texture->height), 0, texture->height - 1);
                texel = texture->At(tx, ty);
            }
            picture_.At(x, y) = Shade(texel, shade);
        }
    }
}

}  // namespace assetgen
