#include "core/CGround.h"

#include <cmath>

#include "core/Vector3.h"

namespace {

// The lines must run above the ground this far from the eye: the near plane
// lies well inside it.
constexpr float kClearOfEye = 4.0f;
// How far above or below a line the surface must lie, so that the depth
// buffer's rounding cannot turn the order of the two.
constexpr float kMargin = 0.5f;
// Steps along the lines, in units of ground: a few samples per stretch over
// which the drawn heights change.
constexpr float kStep = 8.0f;

}  // namespace

bool CGround::Hides(const Vector3& eye, const Vector3& centre, float radius) const
{
    const Vector3 toCentre = centre - eye;
    const float distance = std::sqrt(toCentre.x * toCentre.x + toCentre.y * toCentre.y + toCentre.z * toCentre.z);
    // A line to a point p of the sphere, at t (0 at the eye, 1 at p), lies
    // within t * radius of eye + t * toCentre across, and between
    // t * (toCentre.y - radius) and t * (toCentre.y + radius) above the eye.
    const float nearest = distance - radius;
    // A line no longer than the stretch it must first run clear is not judged.
    if (!(nearest > kClearOfEye)) return false;
    float low = 0.0f, high = 0.0f;
    const auto heightsAround = [&](float t) {
        const float x = eye.x + t * toCentre.x, z = eye.z + t * toCentre.z, half = t * radius;
        DrawnHeights(x - half, z - half, x + half, z + half, low, high);
    };
    // Every line leaves the eye above the ground ...
    const float clear = kClearOfEye / nearest;
    heightsAround(clear);
    if (!(high < eye.y + clear * (toCentre.y - radius) - kMargin)) return false;
    // ... and later runs under it, a unit or more before the sphere.
    const float last = 1.0f - 1.0f / nearest;
    for (float t = clear + kStep / distance; t < last; t += kStep / distance) {
        heightsAround(t);
        if (low > eye.y + t * (toCentre.y + radius) + kMargin) return true;
    }
    return false;
}
