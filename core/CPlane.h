#pragma once
#include "core/Vector3.h"

// A plane through three points: normal . p + distance = 0. A point lies on the
// side the normal points to when normal . p + distance > 0.
class CPlane {
public:
    CPlane() = default;
    CPlane(const Vector3& first, const Vector3& second, const Vector3& third);

    // normal . p + distance: positive on the normal's side, 0 on the plane.
    double SignedDistance(const Vector3& p) const;

    Vector3 normal;  // unit length
    double distance = 0.0;
};
