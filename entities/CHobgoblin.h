#pragma once
#include "entities/CVictim.h"

// A hobgoblin: a fast runner that cannot be caught. Touching a player who
// carries girls, it takes the last girl caught.
class CHobgoblin : public CVictim {
public:
    // Its model and skin; the level decodes the model ahead (see
    // DecodeCreatureModelsAhead).
    static constexpr const char* kModelFile = "models/hobgoblin/hobgoblin.md2";
    static constexpr const char* kSkinFile = "models/hobgoblin/hobgoblin.pcx";

    enum State { kRunning = 0, kRobbing = 7, kNear = 8 };

    CHobgoblin();

    void Prepare() override;
    void UpdateState() override;
    void OnCollision(CObject* other) override;
    ObjectKind Kind() const override { return ObjectKind::Hobgoblin; }
    void Draw(CCamera* camera) override;

private:
    void ApplyStateSettings();
};
