#pragma once
#include <GL/gl.h>

#include "resources/CPictureOutline.h"

class CSoundAudio;
class CTerrain;
struct Mesh3DS;

// The level's scenery, each step appending its objects to the terrain's
// children. The world calls the steps in the order of the level build: the
// random draws of one step follow those of the step before it.

// Five 3DS firs sharing one mesh, at integer grid heights.
void PlaceFirModels(CTerrain* terrain, Mesh3DS* firMesh);
// The pool at its fixed corner and height, whatever the ground under it.
void PlacePool(CTerrain* terrain);
// The altar beside the store, playing zapSound at a delivery.
void PlaceAltar(CTerrain* terrain, CSoundAudio* zapSound);
// Eleven spheres sharing one sound for a creature that collects one.
void PlaceSpheres(CTerrain* terrain, CSoundAudio* sound);
// Sixty fir billboards off steep cells and below the tree line, 8 in 30
// showing treeTexture and the rest firTexture.
void PlaceFirs(CTerrain* terrain, GLuint firTexture, const CPictureOutline& firOutline, GLuint treeTexture,
               const CPictureOutline& treeOutline);
