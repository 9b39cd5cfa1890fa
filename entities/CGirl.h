#pragma once
#include "entities/CVictim.h"

class CGlomper;

// A girl: caught like a chicken but three at a time (three carried start the
// wonder), kept in the store four at a time (the store's girls keep the game
// from being lost), taken out of it by the risen Glomper, and left behind
// where she stands when a hobgoblin robs the player.
class CGirl : public CVictim {
public:
    // Its model and skin; the level decodes the model ahead (see
    // DecodeCreatureModelsAhead).
    static constexpr const char* kModelFile = "models/hellogirl/girl.md2";
    static constexpr const char* kSkinFile = "models/hellogirl/girl.bmp";

    // After the shared states: taken from the store by the Glomper (one
    // frame), and left behind by a theft until caught again.
    enum GirlState { kTakenFromStore = 4, kLeftBehind = 5 };

    CGirl();

    void Prepare() override;
    void UpdateState() override;
    void OnCollision(CObject* other) override;
    ObjectKind Kind() const override { return ObjectKind::Girl; }
    void Draw(CCamera* camera) override;

    // Taken from the robbed player's hands by a hobgoblin: she cries out and
    // stands still at a random point of the field until caught again.
    void LeaveBehind();

private:
    void ApplyStateSettings();
    void TouchPlayer(CPlayer* toucher);
    // Taken out of the store by the risen Glomper.
    void TakenBy(CGlomper& glomper);
};
