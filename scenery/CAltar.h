#pragma once
#include <memory>

#include "core/CObject.h"
#include "core/Quadric.h"
#include "scenery/CAltarLight.h"
#include "scenery/CStoreEdge.h"

class CCamera;
class CSoundAudio;
class CTexture;

// A textured stone table on a tapered pedestal with a dark ring; delivering
// victims means touching it. A column of light over it marks it from afar,
// and a band of light on the ground shows the edge of the store beside it.
class CAltar : public CObject {
public:
    CAltar();
    ~CAltar() override;

    void Animate(float deltaTime) override;  // the altar never moves
    void Draw(CCamera* camera) override;
    ObjectKind Kind() const override { return ObjectKind::Altar; }
    void Prepare() override;  // the player's walk finds the altar

    std::unique_ptr<CTexture> altarTexture;
    Quadric quadric;
    CSoundAudio* sound = nullptr;      // not owned; the player plays it at delivery

private:
    CAltarLight light;
    CStoreEdge storeEdge;
};
