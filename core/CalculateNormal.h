#pragma once

// Unit normal of the triangle a, b, c (three floats each): the cross product
// of u = a - b and v = a - c, divided by its length. Callers pass proper
// triangles; a degenerate one has no direction.
void CalculateNormal(const float a[3], const float b[3], const float c[3], float out[3]);
