#include "scenery/CStoreEdge.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/CCamera.h"
#include "core/CFrustum.h"
#include "core/LevelFacts.h"
#include "scenery/CTerrain.h"
#include "scenery/GlowState.h"

namespace {

constexpr float kColour[3] = {1.0f, 0.7f, 0.35f};
// The band's opacity at its foot, far from the eye and right at it.
constexpr float kFarAlpha = 0.45f;
constexpr float kNearAlpha = 0.8f;
// The band stands this far inside the corner, and follows the ground in
// steps this long.
constexpr float kInside = 1.0f;
constexpr float kStep = 5.0f;

// 1 at the eye, falling to 0 at kNearDistance from it and beyond.
float Nearness(const CCamera* camera, float x, float z)
{
    if (!camera) return 0.0f;
    const float d = std::hypot(camera->position.x - x, camera->position.z - z);
    return std::max(0.0f, 1.0f - d / CStoreEdge::kNearDistance);
}

// The band's feet along one side of the corner, from (x0, z0) to (x1, z1),
// on the ground: the terrain's frame, which its children share, draws the
// ground below the query heights.
std::vector<Vector3> Feet(float x0, float z0, float x1, float z1)
{
    const float length = std::hypot(x1 - x0, z1 - z0);
    const int steps = std::max(1, int(std::ceil(length / kStep)));
    std::vector<Vector3> feet;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        const float x = x0 + t * (x1 - x0), z = z0 + t * (z1 - z0);
        feet.emplace_back(x, GetTerrainHeight(x, z), z);
    }
    return feet;
}

void Band(const CCamera* camera, const std::vector<Vector3>& feet)
{
    glBegin(GL_QUAD_STRIP);
    for (const Vector3& foot : feet) {
        const float near = Nearness(camera, foot.x, foot.z);
        glColor4f(kColour[0], kColour[1], kColour[2], kFarAlpha + (kNearAlpha - kFarAlpha) * near);
        glVertex3f(foot.x, foot.y, foot.z);
        glColor4f(kColour[0], kColour[1], kColour[2], 0.0f);
        glVertex3f(foot.x, foot.y + CStoreEdge::kHeight, foot.z);
    }
    glEnd();
}

}  // namespace

void CStoreEdge::Draw(const CCamera* camera) const
{
    // From the field's edges, behind the corner wall, to the corner's point,
    // a little inside the corner, where the walk stops the eye.
    const float x = level::kStoreEdgeX - kInside, z = level::kStoreEdgeZ - kInside;
    const std::vector<Vector3> sides[] = {Feet(x, 0.0f, x, z), Feet(0.0f, z, x, z)};
    float low = sides[0].front().y, high = low;
    for (const auto& feet : sides) {
        for (const Vector3& foot : feet) low = std::min(low, foot.y), high = std::max(high, foot.y + kHeight);
    }
    const Vector3 centre(0.5f * x, 0.5f * (low + high), 0.5f * z);
    if (CFrustum::OutOfView(centre, std::sqrt(centre.x * centre.x + centre.z * centre.z +
                                              0.25f * (high - low) * (high - low)))) {
        return;
    }

    const GlowState glow;
    for (const auto& feet : sides) Band(camera, feet);
}
