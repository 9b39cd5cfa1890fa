#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Vector3.h"
#include "resources/Extensions.h"
#include "scenery/CTerrainMesh.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/SceneView.h"

// The far field drawn coarse: chunks wholly beyond the coarse distance hand GL
// quads twice as large, and where a coarse chunk meets a full one the ground
// stays closed.
namespace {

constexpr int kMapSize = 1024;
constexpr int kCell = 8;
constexpr GLuint kFirstList = 5000;

// Hills and dales steep enough that a side of a coarse quad passes far from
// the grid point halfway along it.
int Bumps(int x, int z)
{
    return int(128 + 60 * std::sin(x * 0.37) * std::cos(z * 0.23) + 30 * std::sin((x + z) * 0.11));
}

class TerrainMesh : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_gl::EnsureContext();
        LoadExtensions();
        mesh.Compile(Bumps, kMapSize, kCell, kFirstList);
    }
    void TearDown() override
    {
        CTerrainMesh::SetCoarseFarField(true);
        glDeleteLists(kFirstList + 1, 2 * (kMapSize / kCell / 16) * (kMapSize / kCell / 16));
    }
    // The ground from 450 above its middle, looking straight down with a view
    // that reaches chunks beyond the coarse distance round its rim and, even
    // at height 0, stays inside the map: white ground over a black clear, so
    // that a crack shows black.
    std::vector<uint8_t> LookDown()
    {
        StartPerspectiveView(0.0f, 3000, Vector3(512, 450, 512), Vector3(512, 0, 512), Vector3(0, 0, 1));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-1.1, 1.1, -0.825, 0.825, 1.0, 3000.0);
        glMatrixMode(GL_MODELVIEW);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glColor3f(1, 1, 1);
        drawn = mesh.DrawVisible();
        return testing_gl::ReadPixels(0, 0, 800, 600);
    }
    CTerrainMesh mesh;
    int drawn = 0;
};

TEST_F(TerrainMesh, CoarseChunksMeetFullOnesWithoutACrack)
{
    for (bool coarse : {false, true}) {
        CTerrainMesh::SetCoarseFarField(coarse);
        const std::vector<uint8_t> pixels = LookDown();
        int cracks = 0;
        for (size_t i = 0; i < pixels.size(); i += 4) cracks += pixels[i] < 128;
        EXPECT_EQ(0, cracks) << (coarse ? "with the coarse far field" : "all in full");
        EXPECT_GT(drawn, 16) << "chunks near and far are in view";
    }
}

// A chunk's list is compiled when a frame first draws it: none before, the
// ones in view after, and the next frame draws the same from them.
TEST_F(TerrainMesh, ListsAreCompiledByTheFirstFrameThatDrawsThem)
{
    constexpr GLuint kLists = 2 * (kMapSize / kCell / 16) * (kMapSize / kCell / 16);
    const auto compiled = [] {
        GLuint count = 0;
        for (GLuint list = kFirstList + 1; list <= kFirstList + kLists; ++list) count += glIsList(list) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(0u, compiled());
    const std::vector<uint8_t> first = LookDown();
    const GLuint afterFirst = compiled();
    EXPECT_GT(afterFirst, 16u);
    // Each chunk in view in one of its two forms.
    EXPECT_LE(afterFirst, kLists / 2);
    EXPECT_EQ(first, LookDown());
    EXPECT_EQ(afterFirst, compiled());
}

TEST_F(TerrainMesh, ChunksBeyondTheCoarseDistanceHandGLAboutAQuarterOfTheTriangles)
{
    const auto submitted = [&](bool coarse) {
        CTerrainMesh::SetCoarseFarField(coarse);
        return testing_gl::PrimitivesSubmitted([&] { LookDown(); });
    };
    const unsigned full = submitted(false);
    const unsigned coarse = submitted(true);
    EXPECT_LT(coarse, full * 0.8) << "far chunks are in view";
    // The eye 450 above the middle: the chunks round it lie nearer than the
    // coarse distance and stay full.
    EXPECT_GT(coarse, full * 0.3);

    // Seen from nearer than the coarse distance to every chunk in view,
    // nothing changes.
    const auto near = [&](bool coarseFar) {
        CTerrainMesh::SetCoarseFarField(coarseFar);
        return testing_gl::PrimitivesSubmitted([&] {
            StartPerspectiveView(0.0f, 3000, Vector3(512, 300, 512), Vector3(512, 0, 512), Vector3(0, 0, 1));
            mesh.DrawVisible();
        });
    };
    EXPECT_EQ(near(false), near(true));
}

}  // namespace
