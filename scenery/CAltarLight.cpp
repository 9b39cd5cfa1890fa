#include "scenery/CAltarLight.h"

#include <GL/gl.h>

#include <cmath>
#include <initializer_list>

#include "core/CCamera.h"
#include "core/CFrustum.h"
#include "scenery/GlowState.h"

namespace {

constexpr float kColour[3] = {1.0f, 0.85f, 0.45f};
// The column's opacity along its middle at these heights, as fractions of
// its height: strong at the foot, thinning upwards, gone at the top.
constexpr float kRows[][2] = {{0.0f, 0.5f}, {0.25f, 0.35f}, {1.0f, 0.0f}};

void Vertex(float side, float height, float alpha, float rightX, float rightZ)
{
    glColor4f(kColour[0], kColour[1], kColour[2], alpha);
    glVertex3f(side * rightX, height, side * rightZ);
}

}  // namespace

void CAltarLight::Draw(const CCamera* camera, float footX, float footZ) const
{
    const float halfHeight = 0.5f * kHeight;
    if (CFrustum::OutOfView({0.0f, halfHeight, 0.0f}, std::hypot(halfHeight, kHalfWidth))) return;
    // Across the line of sight, in the ground plane.
    float rightX = 1.0f, rightZ = 0.0f;
    if (camera) {
        const float dx = camera->position.x - footX, dz = camera->position.z - footZ;
        const float length = std::hypot(dx, dz);
        if (length > 0.0f) rightX = dz / length, rightZ = -dx / length;
    }
    rightX *= kHalfWidth;
    rightZ *= kHalfWidth;

    const GlowState glow;
    glDisable(GL_FOG);
    // Two strips, from each side in to the middle, row by row upwards.
    for (const float side : {-1.0f, 1.0f}) {
        glBegin(GL_QUAD_STRIP);
        for (const auto& row : kRows) {
            const float height = row[0] * kHeight;
            Vertex(side, height, 0.0f, rightX, rightZ);
            Vertex(0.0f, height, row[1], rightX, rightZ);
        }
        glEnd();
    }
}
