#pragma once
#include <cstdint>
#include <vector>

#include "core/CWonderTrigger.h"
#include "core/Vector3.h"
#include "entities/CEntity.h"

class CCamera;
class CChicken;
class CGirl;
class CSoundAudio;

// The player: an entity without a model that follows the camera. It keeps
// the camera on the ground, stops it before slopes steeper than its climb
// limit, runs the jump, carries the caught victims, delivers them to the
// store at the altar, keeps the two store lists the end of the game is judged
// on, and runs the timed effects of what it touches.
class CPlayer : public CEntity, public CWonderTrigger {
public:
    CPlayer();
    ~CPlayer() override;

    int GetCarriedChickens() const { return carriedChickens; }
    void SetCarriedChickens(int count) { carriedChickens = count; }
    // A carried chicken is gone from the hands (the Glomper ate it): one
    // fewer is carried, and the next chicken caught takes the slot it left.
    void DropChicken(float slot);

    // Ground following, the slope probes and the jump, all on the camera.
    void Animate(float deltaTime) override;
    // The timed effects, the copy of the camera, the collision walk and the
    // border check.
    void Prepare() override;
    // The effects of touching the altar, the ball, a man, a sphere, a tree or
    // model, the fire and the wall.
    void OnCollision(CObject* other) override;
    ObjectKind Kind() const override { return ObjectKind::Player; }
    bool WonderActive() const override { return wonderActive; }
    void StopWonderSound() override;

    // Removes the entry with the victim's id; the others keep their order.
    template <typename Victim>
    static void RemoveById(std::vector<Victim*>& list, int32_t id);

    // Effect lengths in calls of Prepare: an effect ends once its timer
    // exceeds the limit, so it lasts limit + 1 calls.
    static constexpr int kDoubleVisionLimit = 100;
    static constexpr int kWonderLimit = 480;
    static constexpr int kTeleportLimit = 100;
    static constexpr int kQuakeLimit = 150;
    static constexpr int kMostCarriedChickens = 2;
    static constexpr int kMostCarriedGirls = 3;
    static constexpr float kCarrySlotStep = 3.0f;

    CCamera* camera = nullptr;   // not owned
    CObject* terrain = nullptr;  // the root of the main tree; not owned
    float jumpSpeed = 0.01f;     // height above the ground of this jump frame
    bool jumpRising = true;
    bool isJumping = false;
    int32_t carriedChickens = 0;
    int32_t doubleVisionTimer = 0;
    int32_t wonderTimer = 0;
    int32_t teleportTimer = 0;
    int32_t quakeTimer = 0;
    Vector3 heldPosition;  // where the wonder and the teleport hold the camera
    float cameraYaw = 0.0f;
    float cameraPitch = 0.0f;
    bool atAltar = false;        // the last object the handler saw was the altar
    bool wonderActive = false;   // three girls carried: held still, fountain shown
    bool teleportActive = false; // a man touched the player
    bool quakeActive = false;    // the fire touched the player
    float girlCarryOffset = 0.0f;     // slot of the next caught girl
    float chickenCarryOffset = 0.0f;  // slot of the next caught chicken
    int32_t carriedGirls = 0;         // girls caught since the last delivery
    // Largest allowed value of twice the rise over the half unit ahead.
    float climbLimit = 2.4f;
    std::vector<CGirl*> carriedGirlList;  // not owned, in order of catching
    std::vector<CGirl*> storeGirls;       // not owned
    std::vector<CChicken*> storeChickens; // not owned
    CSoundAudio* wonderSound = nullptr;   // not owned
    CSoundAudio* quakeSound = nullptr;    // not owned
    CSoundAudio* teleportSound = nullptr; // not owned

private:
    void RunDoubleVision();
    void RunWonder();
    void RunTeleport();
    void RunQuake();
    void Deliver();
    // Stops the camera and pushes it back a little, away from the obstacle
    // along z.
    void Block(const CObject& obstacle);
};

template <typename Victim>
void CPlayer::RemoveById(std::vector<Victim*>& list, int32_t id)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->id == id) {
            list.erase(it);
            return;
        }
    }
}
