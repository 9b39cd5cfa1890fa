#pragma once
#include "core/Vector3.h"

// A random point of a square of the field: x and z each low + 0 .. span - 1,
// y 0. The z draw comes first, so that the level's sequence of draws, and
// with it its layout, stays as it is.
Vector3 RandomPoint(float low, int span);
