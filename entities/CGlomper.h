#pragma once
#include <cstdint>

#include "entities/CEntity.h"

class CSoundAudio;

// The monster beside the store. It lives under the ground and rises and sinks
// by one unit a frame between 280 below and 50 above it, a cycle of 660
// frames, coming up each time at a new place along the store's side. While it
// is more than 30 up, the chickens and stored girls it touches are eaten
// (they carry that out on their side, so the Glomper's own collision handler
// is the base one that does nothing); each chicken counts its appetite down.
class CGlomper : public CEntity {
public:
    // Its model and skin; the level decodes the model ahead (see
    // DecodeCreatureModelsAhead).
    static constexpr const char* kModelFile = "models/ogro/glomper.md2";
    static constexpr const char* kSkinFile = "models/ogro/ogrobase.pcx";

    // Down, not spinning, rising from 0; loads its model.
    CGlomper();

    // Rises or sinks one unit, ignoring heading and speed, and stands that far
    // above the terrain.
    void Animate(float deltaTime) override;
    // Drawn lifted and turned upright; tumbles upward while it is up.
    void Draw(CCamera* camera) override;
    ObjectKind Kind() const override { return ObjectKind::Glomper; }
    // The settings of the current state, the state update and the collision walk.
    void Prepare() override;
    // Down below 20, and between 20 and 30 while sinking; coming up between
    // 20 and 30 while rising; up from 30. Coming up from down sounds riseSound.
    void UpdateState() override;

    // A chicken eaten: one fewer to eat (never below none), with the eating
    // sound. A girl taken out of the store: the sound alone.
    void EatChicken();
    void EatGirl();

    static constexpr int32_t kDown = 5;
    static constexpr int32_t kComingUp = 6;
    static constexpr int32_t kUp = 7;
    static constexpr float kHighest = 50.0f;
    static constexpr float kLowest = -280.0f;
    // Victims are eaten only while heightOffset is above this.
    static constexpr float kEatingHeight = 30.0f;

    // It comes up somewhere along the store's side, 0 <= z < kRiseSpan: a
    // draw at its lowest point.
    static constexpr int kRiseSpan = 190;

    // Frames of one rise and dive from the lowest point back to it.
    static constexpr int32_t kCycleFrames = 2 * int32_t(kHighest - kLowest);

    // The relaxed pace: after each dive the Glomper rests at its lowest point
    // for a whole cycle before it rises again, so it comes up half as often
    // and each time as before. Off by default: the game's own pace.
    bool relaxed = false;
    int32_t restedFrames = 0;  // frames rested at the lowest point so far

    bool rising = true;
    bool spinning = false;
    CSoundAudio* riseSound = nullptr;  // as it comes up through the ground; not owned
    CSoundAudio* eatSound = nullptr;   // for each chicken or girl it eats; not owned
    float spinAngle = 0.0f;  // degrees
    int32_t chickensToEat = 0;  // the world sets 5; at 0 the game is won
};
