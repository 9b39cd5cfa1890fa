#include "entities/CEntity.h"

#include <GL/gl.h>

#include <cmath>

#include "core/Angles.h"
#include "core/LevelFacts.h"
#include "core/RandomPoint.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "scenery/CBorder.h"
#include "scenery/CTerrain.h"

namespace {

// The four edges of the field, the same for every entity: built once.
const CBorder& Border()
{
    static const CBorder border;
    return border;
}

struct FrameRange {
    int32_t state;
    int32_t start;
    int32_t end;
};

// Animation states with a frame range; any other keeps the range it had.
constexpr FrameRange kFrameRanges[] = {
    // carried, put back, left behind, the Glomper below
    {CEntity::kIdleAnimation, level::kIdleFrames.first, level::kIdleFrames.end},
    {CEntity::kRunningAnimation, level::kRunFrames.first, level::kRunFrames.end},
    // in the store, the Glomper up
    {CEntity::kCelebratingAnimation, level::kCheerFrames.first, level::kCheerFrames.end},
    {CEntity::kOpeningAnimation, 0, 5},
};

// A respawn lands in the square 200 <= x, z < 900.
constexpr int kRespawnSpan = 700;
constexpr float kRespawnLow = 200.0f;

}  // namespace

CEntity::CEntity()
{
    interpolation = 3.0f;
    position = Vector3();
    velocity = Vector3();
    radius = 0.0f;
    isCaught = false;
    inStore = false;
    hasPlane = false;
}

void CEntity::Animate(float deltaTime)
{
    // The direction of this frame is taken before the heading wraps.
    const float angle = heading * angle::kDegreesToRadians;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    const float step = deltaTime * velocity.z;
    if (heading >= 360.0f || heading <= -360.0f) {
        heading = 0.0f;
    }
    position.x += cosine * step;
    position.z += sine * step;

    if (!inStore && position.z < level::kStoreMaxZ && position.x < level::kStoreMaxX) {
        // Out over the nearer edge; a tie goes to x.
        if (std::fabs(position.x - level::kStoreMaxX) <= std::fabs(position.z - level::kStoreMaxZ)) {
            position.x = level::kStoreMaxX;
        } else {
            position.z = level::kStoreMaxZ;
        }
        heading += float(platform::rand() % 90);
    }

    position.y = GetTerrainHeight(position.x, position.z);
    lastDeltaTime = deltaTime;
}

void CEntity::Draw(CCamera*)
{
    glTranslatef(position.x, position.y, position.z);
    Render(startFrame, endFrame, animationSpeed * lastDeltaTime);
}

void CEntity::Prepare()
{
    Reseed();
    SetFrameRange();
    CheckCollisions(this, Root());
}

void CEntity::UpdateState() {}

void CEntity::Reseed()
{
    // Every entity reseeds: within one second the draws after a reseed repeat,
    // so the creatures' random turns change once a second.
    platform::srand(static_cast<uint32_t>(platform::GetClock().Seconds()));
}

void CEntity::SetFrameRange()
{
    for (const FrameRange& range : kFrameRanges) {
        if (range.state == animation) {
            startFrame = range.start;
            endFrame = range.end;
            return;
        }
    }
}

CObject* CEntity::Root() { return static_cast<CObject*>(FindRoot()); }

void CEntity::KeepInsideBorder()
{
    for (const CPlane& plane : Border().planes) {
        // Horizontal only: the planes are vertical.
        const double s = double(plane.normal.x) * position.x + double(plane.normal.z) * position.z +
                         plane.distance;
        // A position that is not a number would never come back by itself.
        const bool lost = !std::isfinite(position.x) || !std::isfinite(position.z);
        if (s >= 0.0 || lost) {
            position = RandomPoint(kRespawnLow, kRespawnSpan);
            position.y = GetTerrainHeight(position.x, position.z);
            heading = float(RandomInt(360));
        }
    }
}
