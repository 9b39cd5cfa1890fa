#pragma once
#include <cstdint>

// Seeded, deterministic noise for the generator: the same seed gives the same
// picture on every run and every machine with IEEE doubles.
namespace assetgen {

// A well-mixed 32-bit hash of a lattice point.
uint32_t Hash(int x, int y, uint32_t seed);

// The hash as a number in [0, 1).
double HashUnit(int x, int y, uint32_t seed);

// Gradient noise, about -1 to 1, one feature per unit. With period > 0 the
// lattice wraps every period units, so the noise tiles with that period.
double GradientNoise(double x, double y, uint32_t seed, int period = 0);

// Fractal sum of octaves of gradient noise (each twice the frequency and half
// the amplitude of the last), normalised to about -1 to 1. A period > 0 makes
// every octave tile over period units of the first octave.
double Fbm(double x, double y, int octaves, uint32_t seed, int period = 0);

// Like Fbm but of 1 - |noise| per octave: sharp crests, for ridges and veins; 0 to 1.
double RidgedFbm(double x, double y, int octaves, uint32_t seed, int period = 0);

}  // namespace assetgen
