#pragma once
#include <cstdint>
#include <vector>

#include "core/LevelFacts.h"

// The level's ground: a 1024 x 1024 byte heightmap, byte z * 1024 + x, one
// world unit per sample and per height step. The game draws the surface 10
// below these heights and keeps the eye at them.
namespace assetgen {

constexpr int kGroundSize = level::kGroundSize;

// The places the level's fixed positions ask the ground to keep.
constexpr double kPlateauHeight = level::kPlateauHeight;  // the home corner, store girls stand at y 148
constexpr double kPlateauEnd = level::kPlateauEnd;        // the plateau spans x and z from 0 to here
constexpr int kPoolMinX = int(level::kPoolX), kPoolMaxX = int(level::kPoolX + level::kPoolWidth);
constexpr int kPoolMinZ = int(level::kPoolZ), kPoolMaxZ = int(level::kPoolZ + level::kPoolLength);
constexpr double kPoolFloor = double(level::kPoolY) - level::kPoolDepth;  // the basin's tiled floor
constexpr double kVolcanoX = level::kVolcanoX, kVolcanoZ = level::kVolcanoZ;
constexpr double kVolcanoRim = level::kVolcanoRim;  // crater rim; the fire burns at 236 above it

// The height of grid point (x, z), 0 to 255 before rounding.
double GroundHeight(int x, int z);

// The whole heightmap as the game reads it.
std::vector<uint8_t> MakeHeightmap();

}  // namespace assetgen
