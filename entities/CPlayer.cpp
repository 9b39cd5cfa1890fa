#include "entities/CPlayer.h"

#include <cmath>

#include "audio/CSoundAudio.h"
#include "core/Angles.h"
#include "core/CCamera.h"
#include "core/RandomPoint.h"
#include "entities/CObstScheangl.h"
#include "platform/Random.h"
#include "scenery/CAltar.h"
#include "scenery/CSphere.h"
#include "scenery/CTerrain.h"

namespace {

// Outside the map the camera floats at this height.
constexpr float kOffMapHeight = 150.0f;
// The probes look this far ahead, and 20 degrees to either side.
constexpr float kProbeDistance = 0.5f;
constexpr float kProbeSpread = 20.0f;
// The jump rises 10 a frame until it is above 80, then falls 2 a frame.
constexpr float kJumpRise = 10.0f;
constexpr float kJumpFall = 2.0f;
constexpr float kJumpTop = 80.0f;
// A touched tree, model or wall pushes the camera back this far along z.
constexpr float kBlockPush = 5.0f;
// Each sphere allows a tenth of a unit more rise over the half unit ahead.
constexpr float kSphereClimbGain = 0.2f;
// The teleport lands in 200 <= x, z < 1000, the eye 10 above the ground.
constexpr int kTeleportSpan = 800;
constexpr float kTeleportLow = 200.0f;
constexpr float kEyeHeight = 10.0f;
constexpr float kTeleportPitch = 90.0f;
// The quake keeps the eye above the low ground.
constexpr float kQuakeFloor = 145.0f;
constexpr float kQuakeLift = 180.0f;

void Play(CSoundAudio* sound)
{
    if (sound) sound->Play();
}

}  // namespace

CPlayer::CPlayer() = default;

CPlayer::~CPlayer() = default;

void CPlayer::SetSounds(CSoundAudio* wonder, CSoundAudio* quake, CSoundAudio* teleport)
{
    wonderSound = wonder;
    quakeSound = quake;
    teleportSound = teleport;
}

void CPlayer::Animate(float) {}

void CPlayer::FollowGround()
{
    if (!camera) return;
    Vector3& eye = camera->position;
    const float ground = GetTerrainHeight(eye.x, eye.z);
    const float size = float(GetTerrainSize());
    if (eye.x > 0.0f && eye.x < size && eye.z > 0.0f && eye.z < size) {
        eye.y = ground;
    } else {
        eye.y = kOffMapHeight;
    }

    // The probes look the way the camera goes.
    const float direction = camera->velocity.z < 0.0f ? camera->yaw - 180.0f : camera->yaw;
    bool tooSteep = false;
    for (const float offset : {0.0f, -kProbeSpread, kProbeSpread}) {
        const float angle = (direction + offset) * angle::kDegreesToRadians;
        const float h = GetTerrainHeight(eye.x - std::sin(angle) * kProbeDistance,
                                         eye.z + std::cos(angle) * kProbeDistance);
        if ((h - eye.y) * 2.0f > climbLimit) tooSteep = true;
    }
    if (tooSteep) {
        camera->velocity = Vector3();
        camera->blocked = true;
    } else {
        camera->blocked = false;
    }

    if (camera->jumping) {
        isJumping = true;
        if (jumpSpeed < 0.0f) {
            camera->jumping = false;
            jumpRising = true;
        }
        if (jumpSpeed > kJumpTop) jumpRising = false;
        jumpSpeed += jumpRising ? kJumpRise : -kJumpFall;
        eye.y += jumpSpeed;
    } else {
        isJumping = false;
    }
}

void CPlayer::Prepare()
{
    RunDoubleVision();
    // The effects move the camera; a player without one only counts on.
    if (camera) {
        RunWonder();
        RunTeleport();
        RunQuake();
        position = camera->position;
        cameraYaw = camera->yaw;
        cameraPitch = camera->pitch;
    }
    CEntity::Prepare();
    KeepInsideBorder();
}

void CPlayer::RunDoubleVision()
{
    if (!doubleVision) return;
    if (++doubleVisionTimer > kDoubleVisionLimit) {
        doubleVision = false;
        if (terrain) terrain->doubleVision = false;
        doubleVisionTimer = 0;
    }
}

void CPlayer::RunWonder()
{
    // A wonder cut short by a theft starts the next one from its beginning,
    // as one that ran its course does.
    if (!store.WonderActive()) {
        wonderTimer = 0;
        return;
    }
    if (wonderTimer == 0) {
        Play(wonderSound);
        heldPosition = camera->position;
    }
    ++wonderTimer;
    camera->position = heldPosition;
    camera->velocity = Vector3();
    if (wonderTimer > kWonderLimit) {
        store.EndWonder();
        wonderTimer = 0;
    }
}

void CPlayer::RunTeleport()
{
    if (!teleportActive) return;
    if (teleportTimer == 0) {
        camera->position = RandomPoint(kTeleportLow, kTeleportSpan);
        heldPosition = camera->position;
        heldPosition.y = GetTerrainHeight(heldPosition.x, heldPosition.z) + kEyeHeight;
        camera->pitch -= kTeleportPitch;
        Play(teleportSound);
    }
    ++teleportTimer;
    camera->position = heldPosition;
    position = heldPosition;
    camera->velocity = Vector3();
    if (teleportTimer > kTeleportLimit) {
        teleportActive = false;
        camera->pitch += kTeleportPitch;
        teleportTimer = 0;
    }
}

void CPlayer::RunQuake()
{
    if (!quakeActive) return;
    if (quakeTimer == 0) Play(quakeSound);
    ++quakeTimer;
    const int r = platform::rand() % 3;
    const int direction = r == 1 ? 1 : (r == 2 ? -1 : 0);
    Vector3& eye = camera->position;
    eye.y += float(platform::rand() % 20);
    if (eye.y < kQuakeFloor) eye.y = kQuakeLift;
    // The remainder keeps the sign of the product: -3 to 3.
    eye.x += float((platform::rand() * direction) % 4);
    eye.z += float((platform::rand() * direction) % 4);
    if (quakeTimer > kQuakeLimit) {
        quakeActive = false;
        quakeTimer = 0;
    }
}

void CPlayer::OnCollision(CObject* other)
{
    // Only a touch of the altar leaves the player at the altar.
    store.LeaveAltar();
    switch (other->Kind()) {
    case ObjectKind::Altar:
        if (store.DeliverAtAltar()) Play(static_cast<CAltar*>(other)->sound);
        break;
    case ObjectKind::Ball:
        // Double vision for the whole world; the ball is thrown away.
        Root()->doubleVision = true;
        doubleVision = true;
        static_cast<CObstScheangl*>(other)->ThrowAway();
        break;
    case ObjectKind::Man:
        StartTeleport();
        break;
    case ObjectKind::Sphere:
        climbLimit += kSphereClimbGain;
        static_cast<CSphere*>(other)->Collect();
        break;
    case ObjectKind::Tree:
    case ObjectKind::Model:
        Block(*other);
        break;
    case ObjectKind::Fire:
        // The fire shakes the view, lifting the eye off the low ground first.
        StartQuake();
        if (camera && camera->position.y < kQuakeFloor) camera->position.y = kQuakeLift;
        break;
    case ObjectKind::Wall:
        // A jumping player passes over the wall.
        if (!isJumping) Block(*other);
        break;
    default:
        break;
    }
}

void CPlayer::StopWonderSound()
{
    if (wonderSound) wonderSound->Stop();
}

void CPlayer::Block(const CObject& obstacle)
{
    if (!camera) return;
    camera->velocity = Vector3();
    camera->blocked = true;
    // Back out the side the camera came from; level with the obstacle, along -z.
    camera->position.z += camera->position.z > obstacle.position.z ? kBlockPush : -kBlockPush;
}
