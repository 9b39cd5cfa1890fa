#pragma once
#include "entities/CEntity.h"

class CPlayer;
class CSoundAudio;

// The base of what the player chases: chickens, girls and the hobgoblin. It
// finds the player, measures the angle from it, spawns at random points and
// draws itself twice, faintly, while the world has double vision.
class CVictim : public CEntity {
public:
    CVictim();

    // The border check only; each victim brings its own behaviour.
    void Prepare() override;

    // Puts the victim at (200 + r2, 0, 200 + r1) from two draws modulo 800.
    Vector3 RandomSpawnPoint();

    // A victim that is found where it cannot be taken jumps to
    // (r2, 0, r1) from two draws modulo 800.
    void MoveAway();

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
    // Heading away from the player, up to 45 degrees either way.
    float FleeingHeading();
    float DistanceToPlayer3D() const;
    // heading += rand() mod 90.
    void Turn();
    static void Play(CSoundAudio* sound);
};
