#pragma once
#include <cmath>

#include "core/CObject.h"

// The player is the first child of the terrain, so an object attached to the
// terrain finds it as the first child of its own parent; a detached object
// stands in for it itself.
inline CObject* PlayerBeside(CObject& self)
{
    CObject* parent = self.Parent();
    return parent && parent->FirstChild() ? parent->FirstChild() : &self;
}

// Distance in the x-z plane; heights play no part.
inline float HorizontalDistance(const CObject& a, const CObject& b)
{
    const float dx = a.position.x - b.position.x;
    const float dz = a.position.z - b.position.z;
    return std::sqrt(dx * dx + dz * dz);
}
