/*
 * Steps one shared generator state; from state 1 the first draw is 2745024 >> 16 = 41.
 */
#include "platform/Random.h"

namespace {
uint32_t state = 1;
}

namespace platform {

void srand(uint32_t seed) { state = seed; }

int rand()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fff);
}

}  // namespace platform

int RandomInt(int n) { return platform::rand() % n; }
