#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/Feedback.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/HeightmapOracle.h"
#include "testsupport/MessageRecorder.h"
#include "testsupport/SceneView.h"
#include "testsupport/QuietMessageBoxes.h"
#include "testsupport/ScopedGameFolder.h"
#include "testsupport/StderrCapture.h"
#include "core/DisplayLists.h"
#include "core/Toggles.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "resources/CTexture.h"
#include "resources/Extensions.h"
#include "scenery/CTerrain.h"
#include "scenery/CTerrainMesh.h"

namespace {

constexpr int kSide = 1024;

// A heightmap file's bytes; rows beyond the vector's size are missing from the file.
struct HeightMap {
    explicit HeightMap(int rows = kSide) : bytes(static_cast<size_t>(rows) * kSide, 0) {}
    void Set(int x, int z, int h) { bytes[static_cast<size_t>(z) * kSide + x] = static_cast<uint8_t>(h); }
    // As the game reads a sample: outside 0..1023 a coordinate becomes 0;
    // what the file does not hold is 0.
    int At(int x, int z) const
    {
        if (x < 0 || x >= kSide) x = 0;
        if (z < 0 || z >= kSide) z = 0;
        const size_t index = static_cast<size_t>(z) * kSide + x;
        return index < bytes.size() ? bytes[index] : 0;
    }
    std::vector<uint8_t> bytes;
};

// Builds the terrain from a heightmap in a fresh game folder and records the
// message boxes it shows.
class TerrainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_gl::EnsureContext();
    }
    void TearDown() override { delete terrain; }

    void Build(const HeightMap* map)
    {
        ScopedGameFolder folder;
        if (map) {
            folder.WriteFile("data/terrain/heightmap.raw", map->bytes);
        }
        platform::srand(1);
        terrain = new CTerrain(256, 0.4f);
    }

    testsupport::MessageRecorder recorder;
    CTerrain* terrain = nullptr;
    const std::vector<std::pair<std::string, std::string>>& boxes = recorder.shown;
};

// --- height queries ---------------------------------------------------------

HeightMap QueryMap()
{
    HeightMap map;
    map.Set(10, 5, 100);
    map.Set(11, 5, 200);
    // One cell with four different corners.
    map.Set(20, 30, 0);
    map.Set(21, 30, 100);
    map.Set(20, 31, 200);
    map.Set(21, 31, 40);
    // The first two columns of row 40 and the first two rows of column 3,
    // which points off the map fall back to.
    map.Set(0, 40, 60);
    map.Set(1, 40, 100);
    map.Set(3, 0, 10);
    map.Set(3, 1, 30);
    // The last row and column.
    map.Set(1023, 1023, 77);
    map.Set(0, 5, 9);
    map.Set(5, 0, 11);
    return map;
}

TEST_F(TerrainTest, BilinearHeightInsideTheMap)
{
    const HeightMap map = QueryMap();
    Build(&map);
    struct Case {
        float x, z, expected;
    };
    const Case cases[] = {
        {10, 5, 100},       // a sample itself
        {11, 5, 200},
        {10.5f, 5, 150},    // halfway along x
        {10.25f, 5, 125},
        {20.25f, 30.5f, 92.5f},  // 0 * .375 + 100 * .125 + 200 * .375 + 40 * .125
        {20, 30.5f, 100},        // halfway along z
        {500.7f, 800.2f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.expected, GetTerrainHeight(c.x, c.z)) << "at " << c.x << ", " << c.z;
    }
}

TEST_F(TerrainTest, HeightOffTheMapFallsBackToTheFirstCellAndExtrapolates)
{
    const HeightMap map = QueryMap();
    Build(&map);
    // Row 40: h(0) = 60, h(1) = 100, so the height is 60 + 40 * fx.
    struct Case {
        float x, z, expected;
    };
    const Case cases[] = {
        {-0.5f, 40, 40},       // x0 truncates to 0, fx = -0.5
        {-1.0f, 40, 20},       // x0 = -1 is reset to 0, fx = -1
        {1023.0f, 40, 40980},  // x1 would be 1024: reset, fx = 1023
        {1023.5f, 40, 41000},
        {2000.0f, 40, 80060},
        {1022.0f, 40, 0},      // the last cell that is its own
        // Column 3: h(z = 0) = 10, h(z = 1) = 30.
        {3, -2.0f, -30},
        {3, 1023.0f, 20470},  // z1 would be 1024: reset, fz = 1023
        {3, 1030.0f, 20610},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.expected, GetTerrainHeight(c.x, c.z)) << "at " << c.x << ", " << c.z;
    }
}

TEST_F(TerrainTest, GridHeightReadsRowOrColumnZeroOutsideTheMap)
{
    const HeightMap map = QueryMap();
    Build(&map);
    EXPECT_EQ(100, GetTerrainGridHeight(10, 5));
    EXPECT_EQ(77, GetTerrainGridHeight(1023, 1023));
    EXPECT_EQ(9, GetTerrainGridHeight(1024, 5));    // reads (0, 5)
    EXPECT_EQ(11, GetTerrainGridHeight(5, -1));     // reads (5, 0)
    EXPECT_EQ(60, GetTerrainGridHeight(-7, 40));    // reads (0, 40)
    EXPECT_EQ(10, GetTerrainGridHeight(3, 5000));   // reads (3, 0)
    EXPECT_EQ(1024, GetTerrainSize());
}

TEST_F(TerrainTest, SteepCellsCompareFourCornerPairsAgainstTheThreshold)
{
    // P = (x, z), Q = (x, z + 8), R = (x + 8, z + 8), S = (x + 8, z); the
    // tested pairs are P-R, Q-S, P-Q and Q-R (not P-S nor R-S).
    struct Case {
        int p, q, r, s, threshold;
        bool steep;
        const char* what;
    };
    const Case cases[] = {
        {0, 15, 31, 15, 30, true, "P-R 31"},
        {15, 0, 15, 31, 30, true, "Q-S 31"},
        {0, 31, 15, 15, 30, true, "P-Q 31"},
        {15, 0, 31, 15, 30, true, "Q-R 31"},
        {0, 15, 30, 15, 30, false, "P-R exactly 30"},
        {15, 0, 15, 30, 30, false, "Q-S exactly 30"},
        {0, 15, 15, 31, 30, false, "P-S 31 is not tested"},
        {15, 15, 31, 0, 30, false, "R-S 31 is not tested"},
        {0, 12, 25, 12, 20, true, "P-R 25 with threshold 20"},
        {0, 12, 25, 12, 30, false, "P-R 25 with threshold 30"},
    };
    HeightMap map;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int x = 16 + 32 * static_cast<int>(i);
        const int z = 64;
        map.Set(x, z, cases[i].p);
        map.Set(x, z + 8, cases[i].q);
        map.Set(x + 8, z + 8, cases[i].r);
        map.Set(x + 8, z, cases[i].s);
    }
    // The last column's cell takes its right corners from column 0.
    map.Set(0, 200, 31);
    Build(&map);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].steep, terrain->IsSteepCell(16 + 32 * static_cast<int>(i), 64, cases[i].threshold))
            << cases[i].what;
    }
    EXPECT_TRUE(terrain->IsSteepCell(1016, 192, 30));   // R = (0, 200) is 31
    EXPECT_FALSE(terrain->IsSteepCell(1016, 176, 30));  // all corners 0
}

// --- the colour map ---------------------------------------------------------

// The colour map as its rules give it, computed here from the heights alone.
std::vector<uint8_t> ExpectedColorMap(const HeightMap& map)
{
    const int t[13] = {-10, 70, 80, 90, 140, 160, 170, 180, 196, 210, 225, 235, 500};
    const int c[13][3] = {{133, 143, 106}, {116, 142, 96}, {64, 112, 58},    {32, 82, 32},    {54, 81, 45},
                          {93, 75, 58},    {93, 75, 58},   {86, 73, 48},     {96, 94, 89},    {162, 160, 155},
                          {162, 160, 155}, {245, 242, 234}, {255, 255, 255}};
    const int rock[3] = {96, 94, 89};
    auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };

    std::vector<uint8_t> texels(128 * 128 * 3);
    platform::srand(1);
    for (int x = 0; x < kSide; x += 8) {
        for (int z = 0; z < kSide; z += 8) {
            const int a = map.At(x, z);
            const int b = map.At(x, z + 8);
            const int cc = map.At(x + 8, z + 8);
            // u = A - B, v = A - C of the points (x, a, z), (x, b, z + 8), (x + 8, cc, z + 8).
            const float u[3] = {0.0f, float(a - b), -8.0f};
            const float v[3] = {-8.0f, float(a - cc), -8.0f};
            float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            for (float& component : n) component /= length;
            const float d = -0.4f * (n[0] + n[1] + n[2]);
            const float shade = std::sqrt(1.0f - d * d);

            int band = -1;
            for (int i = 0; i < 12; ++i) {
                if (t[i] < a && a <= t[i + 1]) {
                    band = i;
                    break;
                }
            }
            int rgb[3];
            for (int k = 0; k < 3; ++k) {
                const int slope = (c[band][k] - c[band + 1][k]) / (t[band] - t[band + 1]);
                rgb[k] = c[band][k] + slope * (a - t[band]) + (platform::rand() % 8 - 4);
            }
            const int p = a, q = b, r = cc, s = map.At(x + 8, z);
            const bool steep = testsupport::SteepCorners(p, q, r, s, 30);
            uint8_t* texel = &texels[(static_cast<size_t>(z / 8) * 128 + x / 8) * 3];
            for (int k = 0; k < 3; ++k) {
                texel[k] = static_cast<uint8_t>(clamp(int((steep ? rock[k] : rgb[k]) * shade)));
            }
        }
    }
    return texels;
}

void ExpectColorMap(const std::vector<uint8_t>& expected)
{
    const CTexture* colorMap = GetTerrainColorMap();
    ASSERT_NE(nullptr, colorMap);
    ASSERT_EQ(128, colorMap->width);
    ASSERT_EQ(128, colorMap->height);
    ASSERT_NE(nullptr, colorMap->data);
    int mismatches = 0;
    for (int i = 0; i < 128 * 128 * 3; ++i) {
        if (colorMap->data[i] != expected[i] && ++mismatches <= 5) {
            const int texel = i / 3;
            ADD_FAILURE() << "texel x " << texel % 128 << " z " << texel / 128 << " channel " << i % 3 << ": "
                          << int(colorMap->data[i]) << " instead of " << int(expected[i]);
        }
    }
    EXPECT_EQ(0, mismatches);
}

TEST_F(TerrainTest, ColorMapFollowsBandsSlopeNoiseShadeAndRock)
{
    // A file of 900 rows: a slope through every band in the first 600 rows
    // (cut off by a cliff), flat ground with a 31 and a 30 bump below it,
    // and the missing rows 900 to 1023 at 0.
    HeightMap map(900);
    for (int z = 0; z < 600; ++z) {
        for (int x = 0; x < kSide; ++x) {
            map.Set(x, z, std::min(255, x / 4 + z / 3));
        }
    }
    map.Set(64, 800, 31);
    map.Set(128, 800, 30);
    Build(&map);
    ExpectColorMap(ExpectedColorMap(map));
}

using testsupport::LoadFailureLine;
using testsupport::StderrOf;

// The heightmap's line leads what the build prints (the scratch folder lacks
// the terrain's other files, which are named after it).
void ExpectFirstLine(const std::string& line, const std::string& printed)
{
    EXPECT_EQ(0u, printed.find(line)) << printed;
}

TEST_F(TerrainTest, MissingHeightMapGivesOneBoxAndFlatBandZeroGround)
{
    ExpectFirstLine(LoadFailureLine("data/terrain/heightmap.raw", "missing"), StderrOf([&] { Build(nullptr); }));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Can't Find The Height Map!", boxes[0].first);
    EXPECT_EQ("Error", boxes[0].second);
    EXPECT_FLOAT_EQ(0.0f, GetTerrainHeight(300.5f, 700.25f));
    EXPECT_EQ(0, GetTerrainGridHeight(1023, 0));
    ExpectColorMap(ExpectedColorMap(HeightMap(0)));
}

TEST_F(TerrainTest, ReadErrorGivesTheDataBox)
{
    {
        ScopedGameFolder folder;
        // A folder where the file should be opens but cannot be read.
        std::filesystem::create_directories(folder.Path() / "data/terrain/heightmap.raw");
        ExpectFirstLine(LoadFailureLine("data/terrain/heightmap.raw", "unreadable (Is a directory)"),
                        StderrOf([&] { terrain = new CTerrain(256, 0.4f); }));
    }
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Failed To Get Data!", boxes[0].first);
    EXPECT_EQ("Error", boxes[0].second);
}

TEST_F(TerrainTest, ShortHeightMapIsNamedWithoutABoxAndReadAsFarAsItGoes)
{
    HeightMap map(1023);
    map.Set(7, 1022, 90);
    ExpectFirstLine(LoadFailureLine("data/terrain/heightmap.raw", "truncated"), StderrOf([&] { Build(&map); }));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(90, GetTerrainGridHeight(7, 1022));
    EXPECT_EQ(0, GetTerrainGridHeight(7, 1023));
    // The whole file is no failure.
    delete terrain;
    terrain = nullptr;
    HeightMap whole;
    const std::string printed = StderrOf([&] { Build(&whole); });
    EXPECT_EQ(std::string::npos, printed.find("heightmap")) << printed;
}

// The names of the terrain's colour map and of its detail texture, which
// drawing leaves bound on unit 1.
std::pair<GLuint, GLuint> TextureNames(CTerrain& terrain)
{
    terrain.DrawTerrain();
    glActiveTexture(GL_TEXTURE1);
    GLint tile = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &tile);
    glActiveTexture(GL_TEXTURE0);
    return {GetTerrainColorMap()->texID, static_cast<GLuint>(tile)};
}

TEST_F(TerrainTest, TexturesOutliveTheTerrainUntilTheNextOneReplacesThem)
{
    Build(nullptr);
    const auto [colorMap, tile] = TextureNames(*terrain);
    delete terrain;
    terrain = nullptr;
    EXPECT_TRUE(glIsTexture(colorMap));
    EXPECT_TRUE(glIsTexture(tile));
    ASSERT_NE(nullptr, GetTerrainColorMap());
    EXPECT_EQ(colorMap, GetTerrainColorMap()->texID);

    Build(nullptr);
    const auto [newColorMap, newTile] = TextureNames(*terrain);
    // The old names are freed, and the driver may hand them out again.
    for (const GLuint old : {colorMap, tile}) {
        EXPECT_TRUE(!glIsTexture(old) || old == newColorMap || old == newTile) << old;
    }
}

// The detail texture is read from its nearest mipmap level unless drawn the
// plain way, blended from the two nearest; the switch leaves the texture
// binding as it found it.
TEST_F(TerrainTest, DetailIsReadFromTheNearestMipmapLevelUnlessDrawnThePlainWay)
{
    Build(nullptr);
    // The terrain leaves its detail texture bound where the parameters of
    // its first drawing would reach it; the game binds other pictures after
    // the terrain's before it draws.
    glBindTexture(GL_TEXTURE_2D, 0);
    const GLuint tile = TextureNames(*terrain).second;
    const auto minFilter = [&] {
        GLint bound = 0, filter = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glBindTexture(GL_TEXTURE_2D, tile);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        glBindTexture(GL_TEXTURE_2D, GLuint(bound));
        return filter;
    };
    EXPECT_EQ(GL_NEAREST_MIPMAP_NEAREST, minFilter());
    GLint bound = 0, after = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_TRUE(CTerrain::SetNearestDetailLevels(false));
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &after);
    EXPECT_EQ(bound, after);
    EXPECT_EQ(GL_NEAREST_MIPMAP_LINEAR, minFilter());
    EXPECT_FALSE(CTerrain::SetNearestDetailLevels(true));
    EXPECT_EQ(GL_NEAREST_MIPMAP_NEAREST, minFilter());
}

TEST_F(TerrainTest, TakesNoPartInCollisions)
{
    Build(nullptr);
    // Not even an object at the origin with a large sphere touches the terrain.
    CObject* near = new CObject;
    near->radius = 200.0f;
    near->position = Vector3(-90.0f, 0.0f, 0.0f);
    near->AttachTo(terrain);
    int touches = 0;
    struct Counter : CObject {
        int* count;
        void OnCollision(CObject*) override { ++*count; }
    };
    Counter* counter = new Counter;
    counter->count = &touches;
    counter->radius = 115.0f;
    counter->position = Vector3(-50.0f, 0.0f, 0.0f);
    counter->AttachTo(terrain);
    counter->Prepare();
    EXPECT_EQ(1, touches);  // only the other object
    EXPECT_EQ(0.0f, terrain->position.x);
    EXPECT_EQ(256, terrain->gridSize);
}

// --- drawing ----------------------------------------------------------------

// Looks down on the whole terrain from above its centre.
void DrawTerrainFrame(CTerrain& terrain)
{
    StartPerspectiveView(0.0f, 5000.0, Vector3(512, 1100, 200), Vector3(512, 0, 512));
    glPushMatrix();
    terrain.Draw(nullptr);
    glPopMatrix();
    glFinish();
}

HeightMap HillMap()
{
    HeightMap map;
    for (int z = 0; z < kSide; ++z) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = (x - 512) / 200.0f, dz = (z - 512) / 200.0f;
            map.Set(x, z, static_cast<int>(250.0f * std::exp(-(dx * dx + dz * dz))));
        }
    }
    return map;
}

// A tilted plane: every quad is flat, so the picture does not depend on how
// the driver splits a quad into triangles (display lists may split otherwise).
HeightMap TiltedMap()
{
    HeightMap map;
    for (int z = 0; z < kSide; ++z) {
        for (int x = 0; x < kSide; ++x) map.Set(x, z, (x + z) / 8);
    }
    return map;
}

TEST_F(TerrainTest, DisplayListAndDirectDrawingGiveTheSamePicture)
{
    const HeightMap map = TiltedMap();
    Build(&map);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);

    const bool previous = GetDisplayLists();
    SetDisplayLists(true);
    // Both ways in full: the coarse far field has a test of its own.
    const bool coarse = CTerrainMesh::SetCoarseFarField(false);
    // The first frame's texture parameters reach the texture bound before it.
    DrawTerrainFrame(*terrain);
    DrawTerrainFrame(*terrain);
    const auto withList = testing_gl::ReadPixels(0, 0, 800, 600);
    SetDisplayLists(false);
    DrawTerrainFrame(*terrain);
    const auto direct = testing_gl::ReadPixels(0, 0, 800, 600);
    SetDisplayLists(previous);
    CTerrainMesh::SetCoarseFarField(coarse);

    // Only single pixels along the diagonals of the cells at the far edges,
    // which are not flat (their far corners read row or column 0), may differ.
    size_t differing = 0;
    for (size_t i = 0; i < direct.size(); i += 4) {
        differing += withList[i] != direct[i] || withList[i + 1] != direct[i + 1] || withList[i + 2] != direct[i + 2];
    }
    EXPECT_LT(differing, 50u);
    // The colour map shows: the picture is not empty.
    int lit = 0;
    for (size_t i = 0; i < direct.size(); i += 4) lit += direct[i] + direct[i + 1] + direct[i + 2] > 60;
    EXPECT_GT(lit, 100000);
}

// The ground is opaque whatever blending is left on when it is drawn: a
// blend that keeps the old picture would leave the cleared screen showing.
TEST_F(TerrainTest, DrawsOpaqueWhateverBlendingIsLeftOn)
{
    const HeightMap map = TiltedMap();
    Build(&map);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    DrawTerrainFrame(*terrain);
    const auto opaque = testing_gl::ReadPixels(0, 0, 800, 600);

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ONE);
    DrawTerrainFrame(*terrain);
    const auto leftOn = testing_gl::ReadPixels(0, 0, 800, 600);
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "the ground leaves blending off";
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);

    EXPECT_EQ(opaque, leftOn);
    int lit = 0;
    for (size_t i = 0; i < opaque.size(); i += 4) lit += opaque[i] + opaque[i + 1] + opaque[i + 2] > 60;
    EXPECT_GT(lit, 100000) << "the ground shows";
}

// The whole mesh, which wireframe and double vision draw through its list,
// is the terrain's own from its first draw on: the list of a terrain before
// it, built on other heights, does not stand in for it.
TEST_F(TerrainTest, TheWholeMeshListDrawsWhatDrawTerrainEmitsForEachTerrain)
{
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    const auto picture = [this](bool throughList) {
        StartPerspectiveView(0.0f, 5000.0, Vector3(512, 1100, 200), Vector3(512, 0, 512));
        if (throughList) {
            terrain->DrawWholeMesh();
        } else {
            terrain->DrawTerrain();
        }
        glFinish();
        return testing_gl::ReadPixels(0, 0, 800, 600);
    };
    const auto differing = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        size_t count = 0;
        for (size_t i = 0; i < a.size(); i += 4) count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
        return count;
    };
    // Drawn afresh, a batch this large is split wherever the renderer's
    // vertex buffer fills, which moves single pixels: a list holds the mesh
    // it was compiled from when its picture is far nearer to that mesh's than
    // to the other's.
    const HeightMap maps[] = {TiltedMap(), HillMap()};
    std::vector<uint8_t> direct[2];
    for (int k = 0; k < 2; ++k) {
        delete terrain;
        Build(&maps[k]);
        // The first draw's texture parameters reach the texture bound before it.
        picture(false);
        direct[k] = picture(false);
        for (int call = 0; call < 2; ++call) {
            const auto listed = picture(true);
            const size_t own = differing(direct[k], listed);
            EXPECT_LT(own, direct[k].size() / 4 / 100) << "map " << k << ", call " << call;
            if (k == 1) {
                EXPECT_LT(10 * own, differing(direct[0], listed)) << "call " << call;
            }
        }
    }
}

// Triangles the terrain's Draw submits, seen from eye towards centre.
GLuint TrianglesSubmitted(CTerrain& terrain, const Vector3& eye, const Vector3& centre)
{
    StartPerspectiveView(0.0f, 5000.0, eye, centre);
    return testing_gl::PrimitivesSubmitted([&] {
        glPushMatrix();
        terrain.Draw(nullptr);
        glPopMatrix();
    });
}

TEST_F(TerrainTest, OnlyTheChunksThatReachTheViewAreSubmitted)
{
    const HeightMap map = HillMap();
    Build(&map);
    const bool previous = GetDisplayLists();
    SetDisplayLists(true);
    // Every chunk in full, so that the counts tell the chunks in view.
    const bool coarse = CTerrainMesh::SetCoarseFarField(false);
    constexpr GLuint kWholeMesh = 128 * 128 * 2;
    struct ViewCase {
        const char* what;
        Vector3 eye, centre;
        GLuint least, most;
    };
    const ViewCase views[] = {
        {"the whole field from high above", {512, 3000, 511}, {512, 0, 512}, kWholeMesh, kWholeMesh},
        {"along the west edge", {20, 150, 20}, {20, 150, 500}, kWholeMesh / 8, kWholeMesh * 3 / 4},
        {"from outside, looking away", {512, 100, -50}, {512, 100, -1000}, 0, 0},
    };
    for (const ViewCase& view : views) {
        const GLuint count = TrianglesSubmitted(*terrain, view.eye, view.centre);
        EXPECT_GE(count, view.least) << view.what;
        EXPECT_LE(count, view.most) << view.what;
    }
    // Without display lists the mesh goes out whole wherever the eye looks.
    SetDisplayLists(false);
    const GLuint away = TrianglesSubmitted(*terrain, views[2].eye, views[2].centre);
    EXPECT_GT(away, 0u);
    EXPECT_EQ(TrianglesSubmitted(*terrain, views[0].eye, views[0].centre), away);
    SetDisplayLists(previous);
    CTerrainMesh::SetCoarseFarField(coarse);
}

// Steep hills and dales: a coarse quad's corners differ far from the full
// mesh's corners between them.
HeightMap BumpyMap()
{
    HeightMap map;
    for (int z = 0; z < kSide; ++z) {
        for (int x = 0; x < kSide; ++x) {
            map.Set(x, z, int(128 + 60 * std::sin(x * 0.37) * std::cos(z * 0.23) + 30 * std::sin((x + z) * 0.11)));
        }
    }
    return map;
}

// The heights the ground tells the objects drawn after it bound every point
// of every triangle of its chunks, full and coarse, as the lists hold them;
// off the map there is no ground.
TEST_F(TerrainTest, DrawnHeightsBoundEveryTriangleOfTheFullAndCoarseMesh)
{
    const HeightMap map = BumpyMap();
    Build(&map);
    constexpr float kNear = 0.01f, kLevels = 0.02f;
    constexpr int kChunkLists = 2 * 8 * 8;
    // The lists are compiled as they are first drawn: every chunk once in
    // full and once coarse, seen from high above the whole map.
    const bool lists = GetDisplayLists();
    SetDisplayLists(true);
    for (bool coarse : {false, true}) {
        const bool before = CTerrainMesh::SetCoarseFarField(coarse);
        StartPerspectiveView(0.0f, 6000.0, Vector3(512, 3000, 512), Vector3(512, 0, 512), Vector3(0, 0, 1));
        glPushMatrix();
        terrain->Draw(nullptr);
        glPopMatrix();
        CTerrainMesh::SetCoarseFarField(before);
    }
    SetDisplayLists(lists);
    int checked = 0, outside = 0;
    for (GLuint list = displaylist::kTerrainChunks + 1; list <= displaylist::kTerrainChunks + kChunkLists; ++list) {
        const auto triangles = CapturePolygons([list] { glCallList(list); }, 1100.0f);
        for (const auto& triangle : triangles) {
            ASSERT_EQ(3u, triangle.size());
            std::vector<Vector3> points(triangle.begin(), triangle.end());
            points.push_back((triangle[0] + triangle[1] + triangle[2]) * (1.0f / 3.0f));
            for (int k = 0; k < 3; ++k) points.push_back((triangle[k] + triangle[(k + 1) % 3]) * 0.5f);
            for (const Vector3& p : points) {
                float low = 0.0f, high = 0.0f;
                terrain->DrawnHeights(std::max(0.0f, p.x - kNear), std::max(0.0f, p.z - kNear),
                                      std::min(1024.0f, p.x + kNear), std::min(1024.0f, p.z + kNear), low, high);
                outside += p.y < low - kLevels || p.y > high + kLevels;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 128 * 128 * 2);
    EXPECT_EQ(0, outside) << "of " << checked << " points";
    float low = 0.0f, high = 0.0f;
    terrain->DrawnHeights(-5.0f, 100.0f, 20.0f, 120.0f, low, high);
    EXPECT_EQ(-std::numeric_limits<float>::infinity(), low);
    EXPECT_EQ(std::numeric_limits<float>::infinity(), high);
}

TEST_F(TerrainTest, DrawLeavesTheStateLaterDrawsRelyOn)
{
    Build(nullptr);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    while (glGetError() != GL_NO_ERROR) {
    }
    glPushMatrix();
    terrain->Draw(nullptr);
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    EXPECT_FLOAT_EQ(-10.0f, modelview[13]);  // drawn 10 below the query heights
    glPopMatrix();

    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    EXPECT_EQ(GL_TEXTURE0, unit);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    glext::glActiveTexture(GL_TEXTURE1);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    glext::glActiveTexture(GL_TEXTURE0);
    // Light 0 is directional, placed under the modelview in force (here the identity).
    GLfloat light[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, light);
    EXPECT_FLOAT_EQ(0.5f, light[0]);
    EXPECT_FLOAT_EQ(1.0f, light[1]);
    EXPECT_FLOAT_EQ(0.5f, light[2]);
    EXPECT_FLOAT_EQ(0.0f, light[3]);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(TerrainTest, DoubleVisionBlendsASecondImageAndLeavesBlendingOn)
{
    const HeightMap map = HillMap();
    Build(&map);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    DrawTerrainFrame(*terrain);
    const auto single = testing_gl::ReadPixels(0, 0, 800, 600);

    terrain->doubleVision = true;
    glDisable(GL_BLEND);
    DrawTerrainFrame(*terrain);
    const auto doubled = testing_gl::ReadPixels(0, 0, 800, 600);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(single == doubled);
    glDisable(GL_BLEND);
}

}  // namespace
