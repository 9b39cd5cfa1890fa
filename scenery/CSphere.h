#pragma once
#include "core/CObject.h"

class CCamera;
class CSoundAudio;

// A glowing sphere standing on the terrain. All spheres pulse together
// between clear blue and opaque red; a creature that collects one plays its sound.
class CSphere : public CObject {
public:
    CSphere();

    // Moves the shared pulse one step; with n spheres it moves n steps a frame.
    void Animate(float deltaTime) override;
    // A sphere wholly outside the view, or hidden behind the ground, hands GL
    // no polygons.
    void Draw(CCamera* camera) override;
    ObjectKind Kind() const override { return ObjectKind::Sphere; }
    void Prepare() override;  // spheres run no collision walk of their own

    void SetSize(float newSize) { size = newSize; }
    // Collected by the player: it sounds and goes to the origin, out of the
    // field, where nothing touches it again.
    void Collect();

    float size = 0.0f;              // radius of the drawn sphere
    CSoundAudio* sound = nullptr;   // not owned

    // The pulse shared by every sphere: 0 clear blue to 1 opaque red, and the
    // signed step it moves by per Animate.
    static float spherePulse;
    static float spherePulseStep;
};
