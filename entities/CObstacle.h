#pragma once
#include "entities/CEntity.h"

// The base of the wall: an entity without a model that draws nothing of its
// own; the player reacts to touching it.
class CObstacle : public CEntity {
public:
    CObstacle() = default;

    void Draw(CCamera* camera) override;
};
