#pragma once
#include <GL/glu.h>

#include <memory>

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
    ObjectKind Kind() const override { return ObjectKind::Altar; }
    void Prepare() override;  // the player's walk finds the altar

    struct QuadricRelease {
        void operator()(GLUquadric* quadric) const { gluDeleteQuadric(quadric); }
    };
    std::unique_ptr<CTexture> altarTexture;
    std::unique_ptr<GLUquadric, QuadricRelease> quadric;
    CSoundAudio* sound = nullptr;      // not owned; the player plays it at delivery
};
