/*
 * Draws two whole-number offsets by remainder, so span must not be 0.
 */
#include "core/RandomPoint.h"

#include "platform/Random.h"

Vector3 RandomPoint(float low, int span)
{
    const int z = platform::rand() % span;
    const int x = platform::rand() % span;
    return Vector3(low + float(x), 0.0f, low + float(z));
}
