#pragma once

struct Vector3;

// The opaque ground a frame draws before the objects standing on it, in its
// own drawing coordinates (y up): the objects drawn after it can ask whether
// it hides them from the eye.
class CGround {
public:
    virtual ~CGround() = default;

    // The lowest and highest the drawn surface reaches over the rectangle
    // x0..x1, z0..z1 (x0 <= x1, z0 <= z1). Where the ground is not drawn at
    // all, low is minus and high plus infinity.
    virtual void DrawnHeights(float x0, float z0, float x1, float z1, float& low, float& high) const = 0;

    // Whether every line from the eye to a point of the sphere passes under
    // the drawn surface on its way, so that the ground is drawn in front of
    // all of the sphere wherever it would show. Each line must first run
    // above the ground for a few units from the eye (nothing nearer hides
    // anything: it could lie before the near plane), then below it, clear of
    // the surface by a margin, before it reaches the sphere: a continuous
    // surface is then crossed between the two. A false answer says nothing.
    bool Hides(const Vector3& eye, const Vector3& centre, float radius) const;
};
