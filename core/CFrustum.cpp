#include "core/CFrustum.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CGround.h"

namespace {

bool viewCulling = true;
const CGround* ground = nullptr;
// The inverse of the modelview the ground was drawn under: from the eye's
// coordinates to the ground's, column-major.
float eyeToGround[16] = {};

// The product a * b of column-major 4 x 4 matrices.
void Multiply(const float a[16], const float b[16], float product[16])
{
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
            product[column * 4 + row] = sum;
        }
    }
}

// The inverse of an affine column-major matrix (its last row 0 0 0 1):
// the 3 x 3 part inverted by its cofactors, then the translation taken back.
// Returns false for a singular one.
bool InvertAffine(const float m[16], float inverse[16])
{
    const auto at = [m](int row, int column) { return m[column * 4 + row]; };
    float cofactor[3][3];
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int r0 = (row + 1) % 3, r1 = (row + 2) % 3, c0 = (column + 1) % 3, c1 = (column + 2) % 3;
            cofactor[row][column] = at(r0, c0) * at(r1, c1) - at(r0, c1) * at(r1, c0);
        }
    }
    const float determinant = at(0, 0) * cofactor[0][0] + at(0, 1) * cofactor[0][1] + at(0, 2) * cofactor[0][2];
    if (!(std::fabs(determinant) > 0.0f)) return false;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) inverse[column * 4 + row] = cofactor[column][row] / determinant;
        inverse[row * 4 + 3] = 0.0f;
    }
    for (int row = 0; row < 3; ++row) {
        float sum = 0.0f;
        for (int k = 0; k < 3; ++k) sum += inverse[k * 4 + row] * m[12 + k];
        inverse[12 + row] = -sum;
    }
    inverse[15] = 1.0f;
    return true;
}

// Whether the depth test as it stands passes only fragments nearer than or
// as near as what the buffer holds.
bool NearerPass()
{
    if (!glIsEnabled(GL_DEPTH_TEST)) return false;
    GLint function = GL_ALWAYS;
    glGetIntegerv(GL_DEPTH_FUNC, &function);
    return function == GL_LESS || function == GL_LEQUAL;
}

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
    Multiply(projection, modelview, clip);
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

bool CFrustum::OutOfViewOrHidden(const Vector3& centre, float radius)
{
    if (!viewCulling) return false;
    float projection[16];
    float modelview[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    if (CFrustum(projection, modelview).ExcludesSphere(centre, radius)) return true;
    if (!ground || !NearerPass()) return false;
    // The sphere and the eye in the ground's coordinates; a scaling modelview
    // scales the radius by its longest axis.
    float toGround[16];
    Multiply(eyeToGround, modelview, toGround);
    const Vector3 groundCentre(
        toGround[0] * centre.x + toGround[4] * centre.y + toGround[8] * centre.z + toGround[12],
        toGround[1] * centre.x + toGround[5] * centre.y + toGround[9] * centre.z + toGround[13],
        toGround[2] * centre.x + toGround[6] * centre.y + toGround[10] * centre.z + toGround[14]);
    float scale = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float* column = toGround + axis * 4;
        scale = std::max(scale, std::sqrt(column[0] * column[0] + column[1] * column[1] + column[2] * column[2]));
    }
    const Vector3 eye(eyeToGround[12], eyeToGround[13], eyeToGround[14]);
    return ground->Hides(eye, groundCentre, radius * scale);
}

bool CFrustum::BackFacesCulledFrom(Vector3& eye)
{
    if (!viewCulling || !glIsEnabled(GL_CULL_FACE)) return false;
    GLint mode = GL_FRONT, front = GL_CW;
    glGetIntegerv(GL_CULL_FACE_MODE, &mode);
    glGetIntegerv(GL_FRONT_FACE, &front);
    if (mode != GL_BACK || front != GL_CCW) return false;
    float projection[16];
    float modelview[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    // A perspective view of what lies along -z, neither axis mirrored.
    const bool perspective = projection[11] < 0.0f && projection[15] == 0.0f && projection[3] == 0.0f &&
                             projection[7] == 0.0f && projection[0] > 0.0f && projection[5] > 0.0f;
    float inverse[16];
    if (!perspective || !InvertAffine(modelview, inverse)) return false;
    const float determinant = modelview[0] * (modelview[5] * modelview[10] - modelview[9] * modelview[6]) -
                              modelview[4] * (modelview[1] * modelview[10] - modelview[9] * modelview[2]) +
                              modelview[8] * (modelview[1] * modelview[6] - modelview[5] * modelview[2]);
    eye = Vector3(inverse[12], inverse[13], inverse[14]);
    return determinant > 0.0f;
}

float CFrustum::ScreenRadius(const Vector3& centre, float radius)
{
    constexpr float kNear = std::numeric_limits<float>::infinity();
    if (!viewCulling) return kNear;
    float projection[16];
    float modelview[16];
    GLint viewport[4] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (!(projection[11] < 0.0f && projection[15] == 0.0f && projection[5] > 0.0f)) return kNear;
    // A scaling modelview scales the radius by its longest axis.
    float scale = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float* column = modelview + axis * 4;
        scale = std::max(scale, std::sqrt(column[0] * column[0] + column[1] * column[1] + column[2] * column[2]));
    }
    const float depth = -(modelview[2] * centre.x + modelview[6] * centre.y + modelview[10] * centre.z + modelview[14]);
    const float eyeRadius = radius * scale;
    if (!(depth > eyeRadius)) return kNear;
    // A sphere's picture is no taller than its radius over the depth of its
    // nearest point, scaled by the projection to half the viewport's height.
    return eyeRadius / (depth - eyeRadius) * projection[5] * 0.5f * static_cast<float>(viewport[3]);
}

void CFrustum::SetGround(const CGround* drawn, const float modelview[16])
{
    ground = drawn && InvertAffine(modelview, eyeToGround) ? drawn : nullptr;
}

bool CFrustum::SetViewCulling(bool on)
{
    const bool previous = viewCulling;
    viewCulling = on;
    return previous;
}
