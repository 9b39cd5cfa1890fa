#include "entities/CVictim.h"

#include <GL/gl.h>

#include <cmath>

#include "audio/CSoundAudio.h"
#include "core/Angles.h"
#include "core/PlayerLookup.h"
#include "core/RandomPoint.h"
#include "entities/CPlayer.h"
#include "platform/Random.h"

namespace {

constexpr int kSpawnSpan = 800;
constexpr float kSpawnLow = 200.0f;
constexpr float kGhostOffset = 30.0f;
constexpr float kGhostAlpha = 0.2f;
constexpr float kFleeDistance = 100.0f;
constexpr float kFleeSpeed = 20.0f;
constexpr float kBumpBack = 3.0f;

}  // namespace

CVictim::CVictim()
{
    isCaught = false;
    velocity = Vector3();
    SetAnimation(kRunningAnimation);
    heading = 0.0f;
}

void CVictim::Prepare() { KeepInsideBorder(); }

Vector3 CVictim::RandomSpawnPoint()
{
    position = RandomPoint(kSpawnLow, kSpawnSpan);
    return position;
}

void CVictim::MoveAway()
{
    position = RandomPoint(0.0f, kSpawnSpan);
}

void CVictim::FindPlayer()
{
    player = static_cast<CPlayer*>(PlayerBeside(*this));
    if (!player) return;
    const float dx = position.x - player->position.x;
    const float dz = position.z - player->position.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (!(length > 0.0f)) {
        // Right at the player's x and z there is no direction: keep the
        // angle defined rather than let a NaN into the heading.
        angleToPlayer = 0.0f;
        return;
    }
    // Rounding may leave the cosine a hair outside -1 .. 1.
    const float cosine = std::fmax(-1.0f, std::fmin(1.0f, -dz / length));
    // Only the length depends on dx, so the side is lost: dx 30 and dz -40 give length 50, cosine
    // 0.8 and about 37 degrees, just as dx -30 does.
    angleToPlayer = std::acos(cosine) * angle::kRadiansToDegrees;
}

void CVictim::Settle(const Settling& settling)
{
    isCaught = settling.caught;
    if (settling.inStore) inStore = *settling.inStore;
    SetAnimation(settling.animation);
    if (settling.radius) radius = *settling.radius;
}

void CVictim::RunFromPlayer()
{
    heading = angleToPlayer - 90.0f + float(platform::rand() % 90 - 45);
    velocity = Vector3(0.0f, 0.0f, kFleeSpeed);
}

void CVictim::Caught(float slot)
{
    state = kCarried;
    isCaught = true;
    carrySlot = slot;
}

void CVictim::Refused()
{
    Play(refusedSound);
    MoveAway();
}

void CVictim::BumpInto(CObject* other)
{
    if (isCaught) return;
    switch (other->Kind()) {
    case ObjectKind::Chicken:
    case ObjectKind::Girl:
    case ObjectKind::Hobgoblin:
        Turn();
        break;
    case ObjectKind::Tree:
    case ObjectKind::Sphere:
        position.z -= kBumpBack;
        Turn();
        break;
    default:
        break;
    }
}

void CVictim::FleeWhenNear()
{
    if (state != kWandering || !player) return;
    const Vector3 d = position - player->position;
    distanceToPlayer = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Nothing here leads from fleeing back to wandering, and the distance is refreshed only while
    // wandering; at exactly 100 the victim keeps wandering.
    state = distanceToPlayer < kFleeDistance ? kFleeing : kWandering;
}

CStore* CVictim::Store() const { return player ? &player->Store() : nullptr; }

bool CVictim::PlayerAtAltar() const { return player && player->Store().AtAltar(); }

void CVictim::Delivered(bool stored)
{
    state = kStored;
    if (stored) {
        inStore = true;
    } else {
        state = kWandering;
        RandomSpawnPoint();
    }
}

void CVictim::StandStill(const Vector3& place)
{
    position = place;
    velocity = Vector3();
}

void CVictim::Turn() { heading += float(platform::rand() % 90); }

void CVictim::Play(CSoundAudio* sound)
{
    if (sound) sound->Play();
}

void CVictim::RenderWithDoubleVision()
{
    CObject* root = Root();
    doubleVision = root->doubleVision;
    const float step = animationSpeed * lastDeltaTime;
    if (!doubleVision) {
        Render(startFrame, endFrame, step);
        return;
    }
    glEnable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, kGhostAlpha);
    glBlendFunc(GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Render(startFrame, endFrame, step);
    glPushMatrix();
    glTranslatef(kGhostOffset, 0.0f, 0.0f);
    // Set again so that the second pass does not depend on what Render leaves in the GL state.
    glColor4f(1.0f, 1.0f, 1.0f, kGhostAlpha);
    glBlendFunc(GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Render(startFrame, endFrame, step);
    glPopMatrix();
    glDisable(GL_BLEND);
}
