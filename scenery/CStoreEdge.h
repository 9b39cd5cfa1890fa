#pragma once

class CCamera;

// The edge of the store's corner that the eye may not enter, shown as a low
// band of light along the ground on its two sides, brighter near the eye:
// the line at which the walk stops, seen as the player comes to it. It is
// drawn only, and takes no part in collisions.
class CStoreEdge {
public:
    static constexpr float kHeight = 5.0f;
    // Within this of the eye the band brightens.
    static constexpr float kNearDistance = 80.0f;

    // Draws the band on the ground in the terrain's frame, in which the
    // ground stands at the query heights. Leaves the GL state as found.
    void Draw(const CCamera* camera) const;
};
