#pragma once
#include "entities/CVictim.h"

class CGlomper;

// A chicken: wanders, flees for good once the player comes within 100, is
// carried (two at most) and drawn at the lower left of the view, goes into
// the store at the altar (two at most) and is eaten there by the risen
// Glomper, after which it comes back at a random point of the field.
class CChicken : public CVictim {
public:
    // Its model and skin; the level decodes the model ahead (see
    // DecodeCreatureModelsAhead).
    static constexpr const char* kModelFile = "models/schicken/chicken.md2";
    static constexpr const char* kSkinFile = "models/schicken/chicken.bmp";

    // After the shared states: eaten by the Glomper, for one frame.
    enum ChickenState { kEaten = 4 };

    CChicken();

    void Prepare() override;
    void UpdateState() override;
    void OnCollision(CObject* other) override;
    ObjectKind Kind() const override { return ObjectKind::Chicken; }
    void Draw(CCamera* camera) override;

private:
    void ApplyStateSettings();
    // Eaten: back at a random point of the field, walking off at a random
    // heading (three draws: z, x, heading).
    void ComeBack();
    void TouchPlayer(CPlayer* toucher);
    // Eaten by the risen Glomper: out of the hands and the store, one less
    // for its appetite.
    void EatenBy(CGlomper& glomper);
};
