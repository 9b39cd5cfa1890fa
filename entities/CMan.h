#pragma once
#include "entities/CEntity.h"

// A translucent walking figure. The men walk in a straight line across the
// field, off one side and back in at the other; touching one throws the
// player to a random place (the player's reaction).
class CMan : public CEntity {
public:
    // Its model and skin; the level decodes the model ahead (see
    // DecodeCreatureModelsAhead).
    static constexpr const char* kModelFile = "models/man/tris.md2";
    static constexpr const char* kSkinFile = "models/man/base2.bmp";

    // The man's one behaviour state; nothing switches on it.
    enum State { kWalking = 3 };

    // Loads the model; the world sets the walk.
    CMan();

    // Wraps to 0 past 1024 in x or z, then the collision walk.
    void Prepare() override;
    // Half transparent, always the slow walk of level::kManWalkFrames.
    void Draw(CCamera* camera) override;
    ObjectKind Kind() const override { return ObjectKind::Man; }

};
