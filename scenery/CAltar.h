#pragma once
#include <GL/glu.h>

#include "core/CObject.h"

class CCamera;
class CSoundAudio;
class CTexture;

// A textured stone table on a tapered pedestal with a dark ring; delivering
// victims means touching it.
class CAltar : public CObject {
public:
    CAltar();
    ~CAltar() override;

    void Animate(float deltaTime) override;  // the altar never moves
    void Draw(CCamera* camera) override;
    void Prepare() override;  // the player's walk finds the altar

    CTexture* altarTexture = nullptr;  // owned
    GLUquadric* quadric = nullptr;     // owned
    CSoundAudio* sound = nullptr;      // not owned; the player plays it at delivery
};
