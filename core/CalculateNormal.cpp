#include "core/CalculateNormal.h"

#include <cmath>

void CalculateNormal(const float a[3], const float b[3], const float c[3], float out[3])
{
    const float u[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    const float v[3] = {a[0] - c[0], a[1] - c[1], a[2] - c[2]};
    const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    out[0] = n[0] / length;
    out[1] = n[1] / length;
    out[2] = n[2] / length;
}
