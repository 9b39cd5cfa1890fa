#pragma once
#include <GL/gl.h>

#include "core/Quadric.h"
#include "entities/CEntity.h"

class CSoundAudio;

// A textured ball with a cut-out outline, sunk under the ground until the
// player comes within 100. Touching it gives the player double vision and
// throws the ball away (the player's reaction).
class CObstScheangl : public CEntity {
public:
    // Loads the ball's picture and makes the quadric.
    CObstScheangl();
    ~CObstScheangl() override;
    CObstScheangl(const CObstScheangl&) = delete;
    CObstScheangl& operator=(const CObstScheangl&) = delete;

    // Up (20 above the ground 120 along x) when the player is within 100,
    // 40 below the ground 60 along x otherwise. No collision walk of its own:
    // the player's finds it.
    void Prepare() override;
    // Touched by the player: it sounds and is thrown to the origin, from
    // where its next Animate pushes it out of the store's corner.
    void ThrowAway();
    void Draw(CCamera* camera) override;
    ObjectKind Kind() const override { return ObjectKind::Ball; }
    // The sphere with only its nearly opaque texels drawn.
    void DrawSphere();

    static constexpr float kRiseDistance = 100.0f;
    static constexpr float kDrawLift = 20.0f;
    static constexpr float kSphereRadius = 15.0f;

    Quadric quadric;
    GLuint sphereTexture = 0;       // owned
    float baseHeight = 0.0f;        // height the ball is drawn at, less the lift
    CSoundAudio* sound = nullptr;   // played by the player who touches it; not owned
};
