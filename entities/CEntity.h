#pragma once
#include <cstdint>

#include "resources/CMD2Model.h"

// The base of every creature and moving obstacle: an animated MD2 model that
// walks along a heading at a forward speed, stands on the terrain, keeps out
// of the store unless it belongs there, and turns its animation state into a
// frame range every frame.
class CEntity : public CMD2Model {
public:
    CEntity();

    // Moves along the heading by deltaTime x forward speed, pushes the entity
    // out of the store rectangle (and turns it) unless it is inStore, and puts
    // it on the terrain.
    void Animate(float deltaTime) override;
    // Translates to the position and renders the current frame range.
    void Draw(CCamera* camera) override;
    // Reseeds the random generator from the clock's whole seconds, sets the
    // frame range from the animation state and runs the collision walk from
    // the root of the tree.
    void Prepare() override;
    // The behaviour step each creature's Prepare calls; nothing here.
    virtual void UpdateState();

    // The animation states SetAnimation takes, each with its frame range;
    // any other number keeps the range the entity had.
    enum Animation : int32_t {
        kIdleAnimation = 0,         // level::kIdleFrames
        kRunningAnimation = 2,      // level::kRunFrames
        kCelebratingAnimation = 3,  // level::kCheerFrames
        kOpeningAnimation = 4,      // frames 0 to 4; no creature plays it
    };

    // Puts an entity that stands on or beyond an edge of the field (or at a
    // position that is not a number) back at a random point of it.
    void KeepInsideBorder();

    int32_t state = 0;        // behaviour state; its meaning is the subclass's
    float heading = 0.0f;     // degrees; 0 is +x, 90 is +z
    int32_t startFrame = 0;   // first frame of the range being played
    int32_t endFrame = 0;     // frames startFrame .. endFrame - 1 are shown
    float lastDeltaTime = 0.0f;  // seconds handed to the last Animate
    float animationSpeed = 7.0f; // elapsed seconds to interpolation steps

protected:
    // Seeds the random generator with the clock's whole seconds.
    static void Reseed();
    // The frame range of an animation state; states without one keep the range.
    void SetFrameRange();
    // The root of the tree the entity is in at this moment.
    CObject* Root();
};
