#include "core/CFrustum.h"

#include <GL/gl.h>

#include <cmath>

namespace {

bool viewCulling = true;

}  // namespace

CFrustum CFrustum::FromCurrentMatrices()
{
    float projection[16];
    float modelview[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    return CFrustum(projection, modelview);
}

CFrustum::CFrustum(const float projection[16], const float modelview[16])
{
    // clip = projection * modelview; a point p is inside where
    // -w <= x, y, z <= w, i.e. (row3 +- row_i) . p >= 0 for each axis i.
    float clip[16];
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += projection[k * 4 + row] * modelview[column * 4 + k];
            clip[column * 4 + row] = sum;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? 1.0f : -1.0f;
            for (int k = 0; k < 4; ++k) {
                planes[axis * 2 + side][k] = clip[k * 4 + 3] + sign * clip[k * 4 + axis];
            }
        }
    }
}

bool CFrustum::Excludes(const float low[3], const float high[3]) const
{
    for (const auto& plane : planes) {
        // The box's corner farthest along the plane's normal: if even that
        // one lies outside, the whole box does.
        float distance = plane[3];
        for (int k = 0; k < 3; ++k) distance += plane[k] * (plane[k] >= 0.0f ? high[k] : low[k]);
        if (distance < 0.0f) return true;
    }
    return false;
}

bool CFrustum::ExcludesSphere(const Vector3& centre, float radius) const
{
    for (const auto& plane : planes) {
        const float distance = plane[0] * centre.x + plane[1] * centre.y + plane[2] * centre.z + plane[3];
        const float normalLength = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        if (distance < -radius * normalLength) return true;
    }
    return false;
}

bool CFrustum::OutOfView(const Vector3& centre, float radius)
{
    return viewCulling && FromCurrentMatrices().ExcludesSphere(centre, radius);
}

bool CFrustum::SetViewCulling(bool on)
{
    const bool previous = viewCulling;
    viewCulling = on;
    return previous;
}
