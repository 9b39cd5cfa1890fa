#include "core/CCamera.h"

#include <GL/glu.h>

#include <cmath>

#include "core/Angles.h"
#include "core/LevelFacts.h"

namespace {

// Steps are limited so that one long frame cannot carry the eye far.
constexpr float kMaxForwardStep = 25.0f;
constexpr float kMaxBackwardStep = -15.0f;

// The walkable field.
constexpr float kMinX = 60.0f, kMaxX = 960.0f;
constexpr float kMinZ = 50.0f, kMaxZ = 960.0f;


}  // namespace

void CCamera::Update(float deltaTime)
{
    if (yaw >= 360.0f || yaw <= -360.0f) {
        yaw = 0.0f;
    }
    if (pitch >= 360.0f || pitch <= -360.0f) {
        pitch = 0.0f;
    }

    float step = deltaTime * velocity.z;
    if (step > kMaxForwardStep) {
        step = kMaxForwardStep;
    }
    if (step < kMaxBackwardStep) {
        step = kMaxBackwardStep;
    }

    if (!blocked) {
        const double c = (yaw + 90.0) * angle::kPi / 180.0;
        // Summed in double precision, as the angle is, then stored as float.
        position.x = static_cast<float>(position.x + step * std::cos(c));
        position.z = static_cast<float>(position.z + step * std::sin(c));
    }

    if (position.z > kMaxZ) position.z = kMaxZ;
    if (position.x > kMaxX) position.x = kMaxX;
    if (position.z < kMinZ) position.z = kMinZ;
    if (position.x < kMinX) position.x = kMinX;

    // The store's corner by the wall is out of bounds.
    if (position.z < level::kStoreEdgeZ && position.x < level::kStoreEdgeX) {
        const float dx = std::fabs(position.x - level::kStoreEdgeX);
        const float dz = std::fabs(position.z - level::kStoreEdgeZ);
        if (dx <= dz) {
            position.x = level::kStoreEdgeX;
        } else {
            position.z = level::kStoreEdgeZ;
        }
    }

    lookAt = ViewTarget();
    LoadView();
}

void CCamera::LoadView() const
{
    const Vector3 target = ViewTarget();
    gluLookAt(position.x, position.y, position.z, target.x, target.y, target.z, 0.0, 1.0, 0.0);
}

Vector3 CCamera::ViewTarget() const
{
    const float a = yaw * angle::kDegreesToRadians;
    return {position.x - std::sin(a), position.y + std::sin(pitch * angle::kDegreesToRadians),
            position.z + std::cos(a)};
}
