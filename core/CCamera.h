#pragma once
#include "core/Vector3.h"

// The player's eye. HandleInput sets its speed, yaw and jump request, the mouse
// turns it, the player keeps its height on the ground; Update moves it and
// loads the view matrix.
class CCamera {
public:
    // Moves the eye along its heading, keeps it inside the walkable field and
    // out of the corner by the wall, and multiplies the view onto the
    // modelview matrix (expected to be the identity).
    void Update(float deltaTime);
    // Multiplies the view from the eye as it stands onto the modelview matrix,
    // moving nothing: the level drawn while it stands still.
    void LoadView() const;
    // One unit ahead of the eye along the yaw, raised by the pitch's sine.
    Vector3 ViewTarget() const;

    bool jumping = false;  // requested by the space bar, cleared by the player
    bool blocked = false;  // set by the player when the slope ahead is too steep
    Vector3 position{260.0f, 98.0f, 100.0f};
    Vector3 velocity;  // only z is used: forward speed in units per second
    Vector3 lookAt{0.5f, 0.0f, 0.5f};
    float yaw = 0.0f;    // degrees; 0 looks along +z
    float pitch = 0.0f;  // degrees; only its sine tilts the view
};
