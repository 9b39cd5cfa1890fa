#pragma once
#include <cstdint>

// The game's random numbers. The level layout depends on the exact sequence,
// so the game brings its own linear congruential generator instead of the C
// library's rand, whose sequence differs between libraries.
// The state starts at 1; every draw sets state = state * 214013 + 2531011
// (mod 2^32) and returns bits 16 to 30 of the new state (0 to 32767).
namespace platform {

constexpr int kRandMax = 32767;

void srand(uint32_t seed);
int rand();
// What rand() returns first after srand(seed), leaving the generator as it is.
int FirstDrawAfterSeed(uint32_t seed);

}  // namespace platform

// A draw modulo n, 0 to n - 1. n must be positive.
int RandomInt(int n);
