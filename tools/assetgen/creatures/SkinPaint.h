#pragma once
#include <cstddef>
#include <cstdint>

#include "assetgen/creatures/Rig.h"
#include "assetgen/formats/Image.h"

// Small helpers for painting skin patches (see Paint in Rig.h).
namespace assetgen {

// A repeatable value in [0, 1) for a grid cell and a seed.
float CellNoise(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1) at (x, y), cells of size 1.
float SmoothNoise(float x, float y, uint32_t seed);

Rgba Shade(Rgba c, float factor);  // factor 1 keeps the colour
Rgba Mix(Rgba a, Rgba b, float t);  // t 0 gives a, 1 gives b

// A plain colour with a mottled grain of the given strength (0 to about 0.3).
Paint Mottled(Rgba base, float strength, uint32_t seed, float grain = 24);

// Distance in patch units between (u, v) and (cu, cv), u wrapping around;
// du/dv scale each direction (an ellipse of radius 1 in scaled units).
float SpotDistance(float u, float v, float cu, float cv, float du, float dv);

}  // namespace assetgen
