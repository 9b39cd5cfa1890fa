#pragma once

#include "core/Vector3.h"

class CGround;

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
    // The same for a sphere. Centre and radius are in object coordinates,
    // where a scaling modelview stretches the planes' normals alike, so the
    // test holds under any affine modelview.
    bool ExcludesSphere(const Vector3& centre, float radius) const;

    // Whether a sphere given in the current modelview's object coordinates
    // lies wholly outside the current view, so that an object inside it can
    // leave its geometry out and draw nothing a player could miss. Always
    // false while view culling is off.
    static bool OutOfView(const Vector3& centre, float radius);
    // OutOfView, or else hidden from the eye behind the ground this frame
    // has drawn, with the depth test on as it stands (passing the nearer or
    // equal fragments): the ground's depth then fails every fragment of an
    // object inside the sphere. For objects that draw with the depth test as
    // they find it. Always false while view culling is off.
    static bool OutOfViewOrHidden(const Vector3& centre, float radius);
    // How high, in pixels of the viewport, half the picture of a sphere given
    // in the current modelview's object coordinates stands at most: its
    // radius seen at its centre's depth, under a perspective view. Infinity
    // where the sphere reaches the eye's plane, under any other projection,
    // and while view culling is off: an object then draws its full detail.
    static float ScreenRadius(const Vector3& centre, float radius);
    // The ground this frame has drawn and the modelview it was drawn under
    // (its coordinates to the eye's), for the objects drawn after it; nullptr
    // where no opaque ground is drawn first, and once the frame's drawing is
    // done. Not owned.
    static void SetGround(const CGround* ground, const float modelview[16]);
    // Whether GL culls the back faces of what is drawn next (culling on for
    // back faces, counter-clockwise in front) under a perspective view and a
    // modelview that keeps the handedness, with view culling on; then eye is
    // the eye in the modelview's object coordinates, where a face turned
    // away from it is one GL culls.
    static bool BackFacesCulledFrom(Vector3& eye);
    // View culling is on in the game; tests turn it off to draw every object
    // the plain way and compare. Returns the previous setting.
    static bool SetViewCulling(bool on);

private:
    float planes[6][4] = {};
};
