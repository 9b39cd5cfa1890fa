#pragma once

// The volume the current projection and modelview matrices show, as six
// planes in the modelview's object coordinates (near, far and four sides).
class CFrustum {
public:
    // Reads both matrices from GL.
    static CFrustum FromCurrentMatrices();
    // From column-major matrices as GL keeps them.
    CFrustum(const float projection[16], const float modelview[16]);

    // Whether the axis-aligned box from low to high lies wholly outside one of
    // the planes, so that nothing inside it can reach the screen.
    bool Excludes(const float low[3], const float high[3]) const;

private:
    float planes[6][4] = {};
};
