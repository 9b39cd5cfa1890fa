#pragma once
#include <cstdint>

#include "core/CObject.h"

// One lava drop, in the volcano's frame (the crater is the origin).
struct VolcanoParticle {
    float life = 0.0f;  // alive while above 0
    float fade = 0.0f;  // life lost per frame
    float color[3] = {};
    float position[3] = {};
    float velocity[3] = {};  // per frame
    bool active = false;
    int32_t facing = 1;  // +1 or -1: which diagonal the triangle spans
};

// The lava fountain: small red lit triangles thrown up from the crater,
// falling back and fading, each restarted at the crater when it dies. The
// motion runs in Draw, one fixed step per frame drawn.
class CVolcano : public CObject {
public:
    static constexpr int kParticleCount = 250;

    CVolcano();

    void Animate(float deltaTime) override;
    void Draw(CCamera* camera) override;
    void Prepare() override;

    // The drop's lasting colour, horizontal speed and facing.
    void InitParticle(int i);
    // Back to the crater with new life and upward speed.
    void ResetParticle(int i);
    // One motion step for every drop.
    void UpdateParticles();

    // The drops of every volcano (the game has one).
    static VolcanoParticle particles[kParticleCount];
};
