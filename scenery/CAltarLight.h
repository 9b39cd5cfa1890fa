#pragma once

class CCamera;

// A soft column of golden light standing over the altar, so that the altar
// can be found from afar: a billboard that turns about its upright axis to
// face the eye, brightest at its foot and along its middle, fading out
// towards its sides and its top. It is light, not a thing: it takes no part
// in collisions, writes no depth and ignores the fog, so that it shows
// through the haze over the whole field wherever no hill hides it.
class CAltarLight {
public:
    static constexpr float kHeight = 220.0f;
    static constexpr float kHalfWidth = 14.0f;

    // Draws the column with its foot at the current origin, turned towards
    // the camera (along x when there is none). Leaves the GL state as found.
    void Draw(const CCamera* camera, float footX, float footZ) const;
};
