#include "platform/Random.h"

namespace {
uint32_t state = 1;

int Draw(uint32_t& from)
{
    from = from * 214013u + 2531011u;
    return static_cast<int>((from >> 16) & 0x7fff);
}
}  // namespace

namespace platform {

void srand(uint32_t seed) { state = seed; }

int rand() { return Draw(state); }

int FirstDrawAfterSeed(uint32_t seed) { return Draw(seed); }

}  // namespace platform

int RandomInt(int n) { return platform::rand() % n; }
