#pragma once
#include <cstdint>
#include <vector>

#include "core/CGround.h"
#include "core/CObject.h"

class CCamera;
class CTexture;

// The heightmap terrain: the root of the level's main tree. It loads the
// program-wide heightmap, paints the colour map from it and draws the mesh
// with the colour map on texture unit 0 and a repeating detail texture on unit 1.
class CTerrain : public CObject, public CGround {
public:
    CTerrain(int size, float scale);

    void Animate(float deltaTime) override;  // the terrain never moves
    void Draw(CCamera* camera) override;
    // Moves the current matrix into the frame the mesh and the terrain's
    // children are drawn in: the ground is drawn kGroundDrop below the heights
    // the queries give.
    static void EnterFrame();

    // Loads the heightmap, paints and uploads the colour map, loads the detail texture.
    void Init(int size);
    // Reads up to byteCount bytes of the file into destination.
    void LoadRawFile(const char* name, int byteCount, uint8_t* destination);
    // Emits the whole mesh quad by quad; drawn so each frame while display
    // lists are off.
    void DrawTerrain();
    // The whole mesh through display list 1, which holds what DrawTerrain
    // emits. Only wireframe and double vision draw it, so the list is
    // compiled at the first call rather than while the level is built.
    void DrawWholeMesh();
    // Whether the 8 x 8 cell at (x, z) has corners differing by more than threshold.
    bool IsSteepCell(int x, int z, int threshold) const;
    // Bounds of the mesh as drawn (before the drop under the query height),
    // from the corners of each square of 2 x 2 mesh quads it touches: the
    // full mesh's triangles and the coarse far field's both lie within the
    // corners of their square. Off the map there is no ground.
    void DrawnHeights(float x0, float z0, float x1, float z1, float& low, float& high) const override;

    // Whether the detail texture is read from its nearest mipmap level (the
    // default) or blended from the two nearest, the plain way; returns the
    // setting before.
    static bool SetNearestDetailLevels(bool on);

    // The construction arguments, kept as given; the terrain has no collision
    // sphere to size with them (see the constructor).
    int32_t gridSize = 0;
    float scale = 0.0f;

private:
    // The lowest and highest mesh corner of each square of 2 x 2 quads
    // (16 x 16 samples), x-major.
    std::vector<float> squareLow;
    std::vector<float> squareHigh;
    // Display list 1 holds this terrain's mesh.
    bool wholeMeshCompiled = false;

    // The opaque mesh's triangles: with display lists on, the chunks of the
    // shared-vertex mesh that reach the view, the same picture for less work.
    void DrawFilledMesh();
    // The normal and the material the mesh is lit with.
    static void SetLighting();
    // The textures and their combination around the mesh, and what is put back after it.
    void BeginMesh();
    void EndMesh();
};

// Height queries over the program-wide 1024 x 1024 heightmap (world units).

// Bilinear height at (x, z); outside the map it falls back to the first cell
// and extrapolates from it.
float GetTerrainHeight(float x, float z);
// The sample at (x, z), 0 to 255; a coordinate outside 0..1023 reads as 0.
int GetTerrainGridHeight(int x, int z);
// The map's side in samples and world units.
int GetTerrainSize();
// The 128 x 128 colour map, one texel per 8 x 8 cell (the minimap shows it).
CTexture* GetTerrainColorMap();
