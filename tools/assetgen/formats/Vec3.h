/*
 * Small float vector arithmetic: the operators work component by component, and Length and
 * Normalized both rest on Dot.
 */
#pragma once
#include <cmath>

namespace assetgen {

// A point or direction of the generator's model building, z up.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
};

inline float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(const Vec3& v) { return std::sqrt(Dot(v, v)); }
// A zero vector has no direction, so it comes back as straight up instead of being divided by
// zero. {0, 3, 4} has length 5 and becomes {0, 0.6, 0.8}.
inline Vec3 Normalized(const Vec3& v)
{
    const float l = Length(v);
    return l > 0 ? v * (1.0f / l) : Vec3{0, 0, 1};
}

}  // namespace assetgen
