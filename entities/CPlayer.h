#pragma once
#include <cstdint>

#include "core/CWonderTrigger.h"
#include "core/Vector3.h"
#include "entities/CEntity.h"
#include "entities/CStore.h"

class CCamera;
class CSoundAudio;

// The player: an entity without a model that follows the camera. It keeps
// the camera on the ground, stops it before slopes steeper than its climb
// limit, runs the jump, delivers what it carries at the altar, and runs the
// timed effects of what it touches. What it carries and what the store
// keeps are its store's.
class CPlayer : public CEntity, public CWonderTrigger {
public:
    CPlayer();
    ~CPlayer() override;

    // The camera it follows and pushes around, and the root of the main tree,
    // whose double vision it ends; neither owned.
    void SetCamera(CCamera* followed) { camera = followed; }
    void SetTerrain(CObject* root) { terrain = root; }
    // What it plays as the wonder, the quake and the teleport start; not owned.
    void SetSounds(CSoundAudio* wonder, CSoundAudio* quake, CSoundAudio* teleport);
    CCamera* Camera() const { return camera; }
    CObject* Terrain() const { return terrain; }
    const CSoundAudio* WonderSound() const { return wonderSound; }
    const CSoundAudio* QuakeSound() const { return quakeSound; }
    const CSoundAudio* TeleportSound() const { return teleportSound; }

    CStore& Store() { return store; }
    const CStore& Store() const { return store; }

    // Its part in the camera's frame, after the keys and the camera's own
    // move and clamps: the eye on the ground, the slope probes (which stop
    // the camera before a slope too steep) and the jump.
    void FollowGround();
    // Nothing moves the player by itself: its position is the camera's.
    void Animate(float deltaTime) override;
    // The timed effects, the copy of the camera, the collision walk and the
    // border check.
    void Prepare() override;
    // The effects of touching the altar, the ball, a man, a sphere, a tree or
    // model, the fire and the wall.
    void OnCollision(CObject* other) override;
    ObjectKind Kind() const override { return ObjectKind::Player; }
    bool WonderActive() const override { return store.WonderActive(); }
    void StopWonderSound() override;

    // A man throws the player, the fire shakes the view: each effect runs its
    // course from the next Prepare; started again while it runs, it runs on.
    void StartTeleport() { teleportActive = true; }
    void StartQuake() { quakeActive = true; }

    bool TeleportActive() const { return teleportActive; }
    bool QuakeActive() const { return quakeActive; }
    bool IsJumping() const { return isJumping; }
    float ClimbLimit() const { return climbLimit; }
    // Where the wonder and the teleport hold the camera.
    const Vector3& HeldPosition() const { return heldPosition; }

    // Effect lengths in calls of Prepare: an effect ends once its timer
    // exceeds the limit, so it lasts limit + 1 calls.
    static constexpr int kDoubleVisionLimit = 100;
    static constexpr int kWonderLimit = 480;
    static constexpr int kTeleportLimit = 100;
    static constexpr int kQuakeLimit = 150;

private:
    void RunDoubleVision();
    void RunWonder();
    void RunTeleport();
    void RunQuake();
    // Stops the camera and pushes it back a little, away from the obstacle
    // along z.
    void Block(const CObject& obstacle);

    CCamera* camera = nullptr;   // not owned
    CObject* terrain = nullptr;  // the root of the main tree; not owned
    float jumpSpeed = 0.01f;     // height above the ground of this jump frame
    bool jumpRising = true;
    bool isJumping = false;
    int32_t doubleVisionTimer = 0;  // frames of each effect so far
    int32_t wonderTimer = 0;
    int32_t teleportTimer = 0;
    int32_t quakeTimer = 0;
    Vector3 heldPosition;
    float cameraYaw = 0.0f;    // degrees, the camera's as the last Prepare found them
    float cameraPitch = 0.0f;
    bool teleportActive = false;  // a man touched the player
    bool quakeActive = false;     // the fire touched the player
    // Largest allowed value of twice the rise over the half unit ahead.
    float climbLimit = 2.4f;
    CSoundAudio* wonderSound = nullptr;    // not owned
    CSoundAudio* quakeSound = nullptr;     // not owned
    CSoundAudio* teleportSound = nullptr;  // not owned
    CStore store;
};
