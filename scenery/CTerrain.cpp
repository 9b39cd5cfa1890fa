#include "scenery/CTerrain.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "core/CFrustum.h"
#include "core/CalculateNormal.h"
#include "core/DisplayLists.h"
#include "core/LevelFacts.h"
#include "core/Toggles.h"
#include "platform/AssetPath.h"
#include "platform/LoadFailure.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "resources/CTexture.h"
#include "resources/Extensions.h"
#include "scenery/CTerrainMesh.h"
#include "scenery/GlossyHighlight.h"

namespace {

constexpr int kMapSize = level::kGroundSize;
constexpr int kLast = kMapSize - 1;
// One colour-map texel, one mesh quad and one steepness cell per 8 x 8 samples.
constexpr int kCell = level::kSteepCellSize;
constexpr int kColorMapSize = kMapSize / kCell;
// Squares of 2 x 2 mesh quads, the coarse far field's quads, a side.
constexpr int kSquare = 2 * kCell;
constexpr int kSquares = kMapSize / kSquare;

// The program's one heightmap, z-major: byte z * 1024 + x is the height at (x, z).
uint8_t heightMap[kMapSize * kMapSize];
// Kept after the terrain is gone, until the next terrain's replace them.
std::unique_ptr<CTexture> colorMap;
std::unique_ptr<CTexture> tileTexture;
// Loaded with the terrain; no drawing binds it.
unsigned int terrainProgram = 0;
// The mesh with shared vertices, in chunks that the view can leave out.
CTerrainMesh meshChunks;

using level::kBandColor;
using level::kBandCount;
using level::kBandThreshold;
using level::kRockColor;
// Double vision draws the mesh a second time this far along x.
constexpr float kDoubleVisionShift = 50.0f;

// The detail texture is minified almost everywhere it shows, and its grey
// pictures change little from one mipmap level to the next: read from the
// nearer level alone rather than blended from two, it stays within a few
// levels of the blend, for about a twentieth less of the software renderer's
// work on a frame.
bool nearestDetailLevels = true;

// The minifying filter of the texture bound, as the setting is.
void SetDetailFilter()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    nearestDetailLevels ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_LINEAR);
}

int Sample(int x, int z)
{
    if (x < 0 || x > kLast) x = 0;
    if (z < 0 || z > kLast) z = 0;
    return heightMap[z * kMapSize + x];
}

int FindBand(int height)
{
    int band = 0;
    while (band < kBandCount - 2 && height > kBandThreshold[band + 1]) {
        ++band;
    }
    return band;
}

// A fixed light from the diagonal above: about 0.72 to 1, 0.9165 on flat ground.
float CellShade(int x, int z)
{
    const float a[3] = {float(x), float(Sample(x, z)), float(z)};
    const float b[3] = {float(x), float(Sample(x, z + kCell)), float(z + kCell)};
    const float c[3] = {float(x + kCell), float(Sample(x + kCell, z + kCell)), float(z + kCell)};
    float n[3];
    CalculateNormal(a, b, c, n);
    const float d = -0.4f * (n[0] + n[1] + n[2]);
    return std::sqrt(1.0f - d * d);
}

void DrawMesh(CTerrain& terrain)
{
    if (GetDisplayLists()) {
        terrain.DrawWholeMesh();
    } else {
        terrain.DrawTerrain();
    }
}

}  // namespace

CTerrain::CTerrain(int size, float scale_) : scale(scale_)
{
    LoadExtensions();
    gridSize = size;
    // The terrain's sphere would be centred on the origin, which lies beside
    // the field where the Glomper (radius 115 at x -90) and collected spheres
    // stand: any finite radius makes them touch the terrain every frame, and
    // since every collision walk starts at the terrain a touch spreads to all
    // later siblings. The terrain reacts to nothing, so it takes no part.
    radius = -std::numeric_limits<float>::infinity();
    Init(size);
    meshChunks.Compile(Sample, kMapSize, kCell, displaylist::kTerrainChunks);
    // The mesh's corners stand at every kCell samples up to the map's far
    // edge, which samples as the near one does.
    squareLow.assign(kSquares * kSquares, 0.0f);
    squareHigh.assign(kSquares * kSquares, 0.0f);
    for (int i = 0; i < kSquares; ++i) {
        for (int j = 0; j < kSquares; ++j) {
            int low = 255, high = 0;
            for (int x = i * kSquare; x <= (i + 1) * kSquare; x += kCell) {
                for (int z = j * kSquare; z <= (j + 1) * kSquare; z += kCell) {
                    low = std::min(low, Sample(x, z));
                    high = std::max(high, Sample(x, z));
                }
            }
            squareLow[i * kSquares + j] = float(low);
            squareHigh[i * kSquares + j] = float(high);
        }
    }
    terrainProgram = LoadARBProgram(GL_FRAGMENT_PROGRAM_ARB, platform::AssetPath("shader\\shader.pso").c_str());
}

void CTerrain::Animate(float) {}

void CTerrain::DrawnHeights(float x0, float z0, float x1, float z1, float& low, float& high) const
{
    low = -std::numeric_limits<float>::infinity();
    high = std::numeric_limits<float>::infinity();
    if (!(x0 >= 0.0f && z0 >= 0.0f && x1 <= float(kMapSize) && z1 <= float(kMapSize))) return;
    const auto square = [](float v) { return std::min(kSquares - 1, static_cast<int>(v) / kSquare); };
    low = 255.0f;
    high = 0.0f;
    for (int i = square(x0); i <= square(x1); ++i) {
        for (int j = square(z0); j <= square(z1); ++j) {
            low = std::min(low, squareLow[i * kSquares + j]);
            high = std::max(high, squareHigh[i * kSquares + j]);
        }
    }
}

void CTerrain::Init(int size)
{
    gridSize = size;

    // One terrain per program; a second one starts from a clean map.
    std::memset(heightMap, 0, sizeof heightMap);
    LoadRawFile("data/terrain/heightmap.raw", kMapSize * kMapSize, heightMap);

    // The textures of a terrain before go first, as they give way to these.
    colorMap.reset();
    tileTexture.reset();
    colorMap = std::make_unique<CTexture>();
    colorMap->CreateBlank(kColorMapSize, kColorMapSize);
    tileTexture = std::make_unique<CTexture>();
    tileTexture->LoadTexture("data/terrain/tile.tga");

    // The noise draws three numbers per texel, red first, x-major; the level
    // build never seeds the generator, so the picture is the same every run.
    for (int x = 0; x < kMapSize; x += kCell) {
        for (int z = 0; z < kMapSize; z += kCell) {
            const int height = Sample(x, z);
            const float shade = CellShade(x, z);
            const int band = FindBand(height);
            int rgb[3];
            for (int k = 0; k < 3; ++k) {
                // Integer division: the slope truncates toward zero.
                const int slope = (kBandColor[band][k] - kBandColor[band + 1][k]) /
                                  (kBandThreshold[band] - kBandThreshold[band + 1]);
                const int noise = RandomInt(8) - 4;
                rgb[k] = kBandColor[band][k] + slope * (height - kBandThreshold[band]) + noise;
            }
            colorMap->SetPixel(x / kCell, z / kCell, int(rgb[0] * shade), int(rgb[1] * shade),
                               int(rgb[2] * shade));
            if (IsSteepCell(x, z, level::kColorMapSteepness)) {
                colorMap->SetPixel(x / kCell, z / kCell, int(kRockColor[0] * shade),
                                   int(kRockColor[1] * shade), int(kRockColor[2] * shade));
            }
        }
    }

    glGenTextures(1, &colorMap->texID);
    glBindTexture(GL_TEXTURE_2D, colorMap->texID);
    colorMap->Upload();
    glGenTextures(1, &tileTexture->texID);
    glBindTexture(GL_TEXTURE_2D, tileTexture->texID);
    SetDetailFilter();
    tileTexture->Upload();
}

bool CTerrain::SetNearestDetailLevels(bool on)
{
    const bool before = nearestDetailLevels;
    nearestDetailLevels = on;
    if (!tileTexture) return before;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, tileTexture->texID);
    SetDetailFilter();
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    return before;
}

void CTerrain::LoadRawFile(const char* name, int byteCount, uint8_t* destination)
{
    std::FILE* file = std::fopen(name, "rb");
    if (!file) {
        platform::ReportLoadFailure(name, platform::ErrnoProblem(errno));
        platform::ShowMessageBox("Can't Find The Height Map!", "Error");
        return;
    }
    // A short file leaves the rest of the destination as it was.
    const size_t read = std::fread(destination, 1, static_cast<size_t>(byteCount), file);
    if (std::ferror(file)) {
        platform::ReportLoadFailure(name, platform::ErrnoProblem(errno));
        platform::ShowMessageBox("Failed To Get Data!", "Error");
    } else if (read < static_cast<size_t>(byteCount)) {
        platform::ReportLoadFailure(name, platform::load_problem::kTruncated);
    }
    std::fclose(file);
}

bool CTerrain::IsSteepCell(int x, int z, int threshold) const
{
    const int p = Sample(x, z);
    const int q = Sample(x, z + kCell);
    const int r = Sample(x + kCell, z + kCell);
    const int s = Sample(x + kCell, z);
    return level::IsSteep(p, q, r, s, threshold);
}

void CTerrain::DrawTerrain()
{
    BeginMesh();
    // The colour map spans the terrain once; the detail texture repeats per quad.
    const float span = float(kMapSize);
    glBegin(GL_QUADS);
    for (int x = 0; x < kMapSize; x += kCell) {
        for (int z = 0; z < kMapSize; z += kCell) {
            glext::glMultiTexCoord2f(GL_TEXTURE0, x / span, z / span);
            glext::glMultiTexCoord2f(GL_TEXTURE1, 0.0f, 0.0f);
            glVertex3i(x, Sample(x, z), z);
            glext::glMultiTexCoord2f(GL_TEXTURE0, x / span, (z + kCell) / span);
            glext::glMultiTexCoord2f(GL_TEXTURE1, 1.0f, 0.0f);
            glVertex3i(x, Sample(x, z + kCell), z + kCell);
            glext::glMultiTexCoord2f(GL_TEXTURE0, (x + kCell) / span, (z + kCell) / span);
            glext::glMultiTexCoord2f(GL_TEXTURE1, 1.0f, 1.0f);
            glVertex3i(x + kCell, Sample(x + kCell, z + kCell), z + kCell);
            glext::glMultiTexCoord2f(GL_TEXTURE0, (x + kCell) / span, z / span);
            glext::glMultiTexCoord2f(GL_TEXTURE1, 0.0f, 1.0f);
            glVertex3i(x + kCell, Sample(x + kCell, z), z);
        }
    }
    glEnd();
    EndMesh();
}

void CTerrain::DrawWholeMesh()
{
    if (!wholeMeshCompiled) {
        glNewList(displaylist::kTerrain, GL_COMPILE);
        DrawTerrain();
        glEndList();
        wholeMeshCompiled = true;
    }
    glCallList(displaylist::kTerrain);
}

void CTerrain::DrawFilledMesh()
{
    if (!GetDisplayLists()) {
        DrawTerrain();
        return;
    }
    // Only the chunks that reach the view: the others' triangles would all be
    // clipped away, after costing their vertices and set-up.
    BeginMesh();
    meshChunks.DrawVisible();
    EndMesh();
}

void CTerrain::BeginMesh()
{
    glPushMatrix();
    // These parameters reach whatever texture is bound at this moment, before
    // the terrain binds its own.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glEnable(GL_TEXTURE_2D);

    glext::glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, colorMap->texID);

    // The detail texture modulates the colour map, doubled, so that it both
    // darkens and brightens it.
    glext::glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_RGB_SCALE, 2);
    glBindTexture(GL_TEXTURE_2D, tileTexture->texID);
}

void CTerrain::EndMesh()
{
    glext::glActiveTexture(GL_TEXTURE1);
    glDisable(GL_TEXTURE_2D);
    glext::glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    glPopMatrix();
}

void CTerrain::EnterFrame() { glTranslatef(0.0f, -level::kGroundDrop, 0.0f); }

void CTerrain::SetLighting()
{
    // The mesh has no normals of its own: the whole ground is lit as by this
    // one, with the glossy highlight, as the level has always shown it (they
    // are what the spheres' and the altar's drawing leave behind them). Set
    // here, the first frame draws the ground as every later one.
    glNormal3f(0.0f, 0x1.87de2ep-2f, -0x1.d906bcp-1f);
    SetGlossyHighlight();
}

void CTerrain::Draw(CCamera*)
{
    // A directional light, placed every frame under the current view.
    const GLfloat lightPosition[4] = {0.5f, 1.0f, 0.5f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    EnterFrame();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
    SetLighting();

    if (!doubleVision && !GetWireframe()) {
        // The filled, opaque mesh hides what lies behind it from the objects
        // drawn after it.
        GLfloat modelview[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        CFrustum::SetGround(this, modelview);
    }
    if (!doubleVision) {
        // Opaque, whatever blending the frame before left on: the first
        // frame starts with the blending that the start turns on, every later
        // one without, and both draw the ground as the game is played.
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        if (GetWireframe()) {
            // Every edge shows: the quads' own, with the culling the frame
            // before left.
            DrawMesh(*this);
        } else {
            // Every quad faces up (counter-clockwise seen from above); a face
            // turned away from the eye lies behind a nearer slope of the
            // opaque mesh, so culling it saves its rasterisation and changes
            // no pixel but the odd one along a silhouette.
            glEnable(GL_CULL_FACE);
            DrawFilledMesh();
        }
        glEnable(GL_CULL_FACE);
        return;
    }

    // Double vision: the mesh translucent, then a second image beside it.
    // Blending stays on for what follows.
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 0.9f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawMesh(*this);
    glPushMatrix();
    glTranslatef(kDoubleVisionShift, 0.0f, 0.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 0.9f);
    glBlendFunc(GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawMesh(*this);
    glPopMatrix();
    glEnable(GL_CULL_FACE);
}

float GetTerrainHeight(float x, float z)
{
    // Outside the map (and on its last row and column) the first cell stands
    // in, with the fraction measured from it: a far point extrapolates.
    // Compared as floats so that no huge value is converted to an integer.
    int x0 = 0;
    int z0 = 0;
    if (x > -1.0f && x < float(kLast)) x0 = static_cast<int>(x);
    if (z > -1.0f && z < float(kLast)) z0 = static_cast<int>(z);
    const int x1 = x0 + 1;
    const int z1 = z0 + 1;
    const float fx = x - float(x0);
    const float fz = z - float(z0);

    const float h00 = heightMap[z0 * kMapSize + x0];
    const float h01 = heightMap[z0 * kMapSize + x1];
    const float h10 = heightMap[z1 * kMapSize + x0];
    const float h11 = heightMap[z1 * kMapSize + x1];
    return h00 * (1.0f - fz - fx + fz * fx) + h10 * (fz - fz * fx) + h01 * (fx - fz * fx) + h11 * fz * fx;
}

int GetTerrainGridHeight(int x, int z) { return Sample(x, z); }

int GetTerrainSize() { return kMapSize; }

CTexture* GetTerrainColorMap() { return colorMap.get(); }
