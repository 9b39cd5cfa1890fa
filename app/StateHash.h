#pragma once
#include <cstdint>

class CCamera;
class CWorld;

// A fingerprint of the level's state, the same whenever the same game was
// played: every object of the main tree in tree order with its kind and
// position (and a creature's heading and behaviour state), the eye, and the
// counters the game is decided on (the store, what is carried, the
// Glomper's appetite). Floats count by their bits, so a difference in the
// last bit of any position changes it.
uint64_t StateHash(const CWorld& world, const CCamera& camera);
