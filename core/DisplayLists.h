#pragma once
#include <GL/gl.h>

// The display-list names the game fixes itself rather than asking GL for:
// the objects compile into them once and call them every frame.
namespace displaylist {

constexpr GLuint kTerrain = 1;       // the terrain mesh
constexpr GLuint kPool = 3;          // the pool's basin and water
constexpr GLuint kWallObstacle = 4;  // the wall's faces
// The bitmap font: list kFontBase + code draws the character with that code.
constexpr GLuint kFontBase = 1000;
// The terrain mesh with shared vertices, two lists per chunk from here on (a
// full and a coarse one for each of 64 chunks), clear of the font's 255.
constexpr GLuint kTerrainChunks = 2000;

}  // namespace displaylist
