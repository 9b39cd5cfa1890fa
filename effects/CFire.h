#pragma once
#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "core/CObject.h"
#include "resources/CPictureOutline.h"

// One puff of the plume, in the fire's frame.
struct FireParticle {
    Vector3 position;       // lower-left corner of the puff
    int32_t birthTime = 0;  // ms on the fire clock
    float size = 0.0f;      // edge of the square puff
    int32_t textureIndex = 0;
    float alpha = 0.0f;
    bool fading = false;  // the fade-out has begun
};

// A plume of textured puffs that face the camera's heading, rise, grow and
// fade in and out, drawn additively so that they glow. The puffs live on the
// fire clock, in milliseconds, which Animate advances by the frame time.
class CFire : public CObject {
public:
    CFire(float originX, float originY, float originZ);
    // Deletes the texture names.
    ~CFire() override;

    void Animate(float deltaTime) override;
    void Draw(CCamera* camera) override;
    ObjectKind Kind() const override { return ObjectKind::Fire; }

    // Loads a TGA picture into the next free texture slot; false when all
    // slots are filled (nothing is loaded then).
    bool AddTexture(const char* path);
    void SetDrift(float x, float y, float z);
    void SetColor(float r, float g, float b);
    void SetGrowth(float g);
    // Resizes the particle table and the emission interval; call it while
    // no particle exists, before Prewarm and the first Animate.
    void SetMaxParticles(int32_t n);
    // A minute of simulated time, so that the plume is formed at the start.
    void Prewarm();

    // The clock all fires share, in ms.
    static int32_t fireClock;

    Vector3 origin;           // where new puffs start, in the fire's frame
    Vector3 drift;            // motion per update, scaled by the puff's age
    float color[3] = {};      // of every puff
    float growth = 0.001f;    // size added per update
    int32_t lifetime = 7000;  // ms; its quarter sets the fade-in and fade-out
    int32_t maxParticles = 30;
    int32_t textureSlots = 3;
    int32_t textureCount = 0;
    std::vector<GLuint> textures;  // textureSlots names
    // Where each texture's picture shows; a puff is drawn only there.
    std::vector<CPictureOutline> outlines;
    int32_t emitInterval = 233;    // ms: lifetime / maxParticles
    int32_t lastEmission = 0;      // ms on the fire clock
    int32_t particleCount = 0;
    float startSize = 20.0f;
    // maxParticles slots, in emission order; the first particleCount are in use.
    std::vector<FireParticle> particles;

private:
    FireParticle NewParticle() const;
    void DrawPuff(const FireParticle& particle, float z) const;
    void Update(FireParticle& particle) const;
};
