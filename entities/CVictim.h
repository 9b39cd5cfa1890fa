#pragma once
#include <optional>

#include "entities/CEntity.h"

class CPlayer;
class CSoundAudio;
class CStore;

// The base of what the player chases: chickens, girls and the hobgoblin. It
// finds the player, measures the angle from it, spawns at random points and
// draws itself twice, faintly, while the world has double vision.
class CVictim : public CEntity {
public:
    // The states the chicken and the girl share.
    enum VictimState { kWandering = 0, kFleeing = 1, kCarried = 2, kStored = 3 };
    static constexpr float kRadius = 10.0f;  // while not carried
    static constexpr float kWalkSpeed = 15.0f;  // wandering, units a second along the heading

    // What a state writes every frame: whether the victim is carried, whether
    // it belongs to the store, its animation state and its radius. A field
    // left unset keeps what the victim has.
    struct Settling {
        bool caught;
        std::optional<bool> inStore;
        Animation animation;
        std::optional<float> radius;
    };
    // Running about the field, wandering or fleeing: in nobody's hands and
    // out of the store.
    static constexpr Settling kRunningSettling{false, false, kRunningAnimation, kRadius};
    // Carried: idle, taking no room in the world.
    static constexpr Settling kCarriedSettling{true, false, kIdleAnimation, 0.0f};

    CVictim();

    // The border check only; each victim brings its own behaviour.
    void Prepare() override;

    // Puts the victim at (200 + r2, 0, 200 + r1) from two draws modulo 800.
    Vector3 RandomSpawnPoint();

    // A victim that is found where it cannot be taken jumps to
    // (r2, 0, r1) from two draws modulo 800.
    void MoveAway();

    // Put in the store's line: standing there, still.
    void StandStill(const Vector3& place);

    float distanceToPlayer = 0.0f;
    float carrySlot = 0.0f;  // the player's carry offset when caught
    CSoundAudio* caughtSound = nullptr;   // not owned
    CSoundAudio* hurtSound = nullptr;     // not owned; the girl's
    CSoundAudio* refusedSound = nullptr;  // not owned
    // The first child of the victim's parent; null while it has no parent or
    // that child is not the player.
    CPlayer* player = nullptr;

protected:
    // Looks the player up and measures angleToPlayer: how far the direction
    // from the player to the victim turns away from -z, 0 to 180 degrees.
    void FindPlayer();
    // Draws the model at the current transform, twice and faintly (the
    // second 30 units along the model's x) while the root has double vision.
    void RenderWithDoubleVision();
    void Settle(const Settling& settling);
    // Fleeing: turns away from the player, up to 45 degrees either way (one
    // draw), and runs at 20.
    void RunFromPlayer();
    // Taken by the player into the given carry slot.
    void Caught(float slot);
    // Touched by the player whose hands are full: cries out with its refused
    // sound and is moved away.
    void Refused();
    // Another victim turns it; a tree or a sphere puts it back 3 along z and
    // turns it. A carried victim bumps into nothing.
    void BumpInto(CObject* other);
    // Wandering turns to fleeing while the player is within 100 (in 3-D).
    void FleeWhenNear();
    // Carried: at the altar into the store while it has room (keep asks the
    // store to take the victim), otherwise back to the field; anywhere else
    // out of the store. A carried victim is never one of the store already.
    template <typename Keep>
    void DeliverOrCarry(Keep keep);
    // heading += rand() mod 90.
    void Turn();
    static void Play(CSoundAudio* sound);
    // The store of the player found last; null without a player.
    CStore* Store() const;
    bool PlayerAtAltar() const;
    void Delivered(bool stored);
};

template <typename Keep>
void CVictim::DeliverOrCarry(Keep keep)
{
    if (!PlayerAtAltar()) {
        inStore = false;
        return;
    }
    Delivered(keep());
}
