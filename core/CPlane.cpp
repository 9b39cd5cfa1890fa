/*
 * Builds a plane from three points and measures signed distances to it. The points must not lie on
 * one line; swapping the first two flips the normal.
 */
#include "core/CPlane.h"

#include <cmath>

namespace {

Vector3 Normalised(const Vector3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

Vector3 Cross(const Vector3& u, const Vector3& v)
{
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

}  // namespace

CPlane::CPlane(const Vector3& a, const Vector3& b, const Vector3& c)
{
    const Vector3 u = Normalised(c - a);
    const Vector3 v = Normalised(c - b);
    // The cross product of unit vectors is only as long as their angle's sine, so it needs
    // normalising too.
    normal = Normalised(Cross(u, v));
    distance = -(normal.x * a.x + normal.y * a.y + normal.z * a.z);
}

double CPlane::SignedDistance(const Vector3& p) const
{
    return normal.x * p.x + normal.y * p.y + normal.z * p.z + distance;
}
