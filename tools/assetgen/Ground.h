#pragma once
#include <cstdint>
#include <vector>

// The level's ground: a 1024 x 1024 byte heightmap, byte z * 1024 + x, one
// world unit per sample and per height step. The game draws the surface 10
// below these heights and keeps the eye at them.
namespace assetgen {

constexpr int kGroundSize = 1024;

// The places the level's fixed positions ask the ground to keep.
constexpr double kPlateauHeight = 148;   // the home corner, store girls stand at y 148
constexpr double kPlateauEnd = 240;      // the plateau spans x and z from 0 to here
constexpr int kPoolMinX = 69, kPoolMaxX = 133, kPoolMinZ = 75, kPoolMaxZ = 155;
constexpr double kPoolFloor = 148.5 - 20;  // the basin's tiled floor
constexpr double kVolcanoX = 316, kVolcanoZ = 430;
constexpr double kVolcanoRim = 233;      // crater rim; the fire burns at 236 above it

// The height of grid point (x, z), 0 to 255 before rounding.
double GroundHeight(int x, int z);

// The whole heightmap as the game reads it.
std::vector<uint8_t> MakeHeightmap();

}  // namespace assetgen
