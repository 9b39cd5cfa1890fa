// The wall and the ball: coming up when the player is near, the wall's faces
// and display list, the ball's cut-out sphere.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "testsupport/Feedback.h"
#include "testsupport/SceneView.h"
#include "testsupport/ScopedGameFolder.h"
#include "testsupport/FlatGround.h"
#include "core/CFrustum.h"
#include "core/CGround.h"
#include "core/Toggles.h"
#include "entities/CObstScheangl.h"
#include "entities/CObstWall.h"
#include "entities/CPlayer.h"
#include "platform/Random.h"
#include "core/CPlane.h"
#include "scenery/CTerrain.h"
#include "testsupport/FakeClock.h"
#include "testsupport/GLTestContext.h"

namespace {

// Ground rising by one unit every 2 samples along x, so that a height shows
// where it was measured.
int RampAlongX(int x, int) { return 20 + x / 2; }

// The obstacle attached after the player, as the level attaches them.
template <typename Obstacle>
struct Placed {
    explicit Placed(FlatGround& ground)
    {
        player = new CPlayer;
        player->AttachTo(ground.terrain);
        obstacle = new Obstacle;
        obstacle->AttachTo(ground.terrain);
    }
    CPlayer* player = nullptr;      // owned by the terrain
    Obstacle* obstacle = nullptr;  // owned by the terrain
};

TEST(ObstaclesRise, EachComesUpOnlyWhileThePlayerIsWithin100)
{
    FlatGround ground(RampAlongX);
    FakeClock clock;
    Placed<CObstWall> wall(ground);
    Placed<CObstScheangl> ball(ground);
    const float x = 300.0f, z = 500.0f;
    wall.obstacle->position = Vector3(x, GetTerrainHeight(x + 55.0f, z), z);
    ball.obstacle->position = Vector3(x, 0.0f, z);
    const float at60 = GetTerrainHeight(x + 60.0f, z), at120 = GetTerrainHeight(x + 120.0f, z);
    ASSERT_NE(at60, at120);
    const struct {
        float dx, dz;
        bool near;
    } players[] = {
        {99.9f, 0.0f, true},  {0.0f, -99.9f, true},  {70.6f, 70.6f, true}, {0.0f, 0.0f, true},
        {100.0f, 0.0f, false}, {0.0f, 100.0f, false}, {70.8f, 70.8f, false}, {-400.0f, 0.0f, false},
    };
    for (const auto& p : players) {
        SCOPED_TRACE(testing::Message() << "player at " << p.dx << ", " << p.dz);
        for (CPlayer* player : {wall.player, ball.player}) {
            player->position = Vector3(x + p.dx, 999.0f, z + p.dz);  // height plays no part
        }
        wall.obstacle->Prepare();
        ball.obstacle->Prepare();
        EXPECT_FLOAT_EQ(p.near ? at60 : at60 - 60.0f, wall.obstacle->baseHeight);
        EXPECT_FLOAT_EQ(p.near ? at120 : at60 - 60.0f, ball.obstacle->baseHeight);
    }
}

TEST(ObstaclesRise, TheWallRunsTheCollisionWalkAndTheBallDoesNot)
{
    FlatGround ground;
    FakeClock clock;
    Placed<CObstWall> wall(ground);
    wall.obstacle->position = Vector3(500.0f, 150.0f, 500.0f);
    wall.obstacle->radius = 90.0f;
    wall.player->position = Vector3(520.0f, 150.0f, 500.0f);
    wall.player->radius = 5.0f;
    // The wall's entity step reseeds from the clock's seconds before its walk.
    platform::srand(77);
    wall.obstacle->Prepare();
    const int next = platform::rand();
    platform::srand(static_cast<uint32_t>(clock.seconds));
    EXPECT_EQ(platform::rand(), next);

    Placed<CObstScheangl> ball(ground);
    platform::srand(77);
    const int fresh = platform::rand();
    platform::srand(77);
    ball.obstacle->Prepare();
    EXPECT_EQ(fresh, platform::rand());  // no reseed, no walk
}

TEST(WallShape, ItsPlaneIsZ425WhereverItStands)
{
    testing_gl::EnsureContext();
    CObstWall wall;
    wall.position = Vector3(700.0f, 20.0f, 100.0f);
    ASSERT_TRUE(wall.hasPlane);
    ASSERT_NE(nullptr, wall.plane);
    EXPECT_NEAR(0.0f, wall.plane->normal.x, 1e-6f);
    EXPECT_NEAR(0.0f, wall.plane->normal.y, 1e-6f);
    EXPECT_NEAR(1.0f, wall.plane->normal.z, 1e-6f);
    EXPECT_NEAR(-425.0, wall.plane->distance, 1e-4);
    wall.BuildPlanes();  // built again: the same plane
    EXPECT_NEAR(-425.0, wall.plane->distance, 1e-4);
}

// The world's wall, captured as the game draws it.
struct WorldWall {
    WorldWall()
    {
        wall.SetLength(90);
        wall.SetHeight(20);
        wall.SetWidth(16);
        wall.position = Vector3(85.0f, 0.0f, 425.0f);
        wall.baseHeight = 150.0f;
    }
    std::vector<std::vector<Vector3>> Capture()
    {
        glDisable(GL_CULL_FACE);
        auto polygons = CapturePolygons([this] { wall.Draw(nullptr); }, 600.0f);
        glEnable(GL_CULL_FACE);
        return polygons;
    }
    CObstWall wall;
};

TEST(WallShape, TwoSidesAndATopAcrossWorldX101To175AndZ409To425)
{
    testing_gl::EnsureContext();
    for (bool lists : {false, true}) {
        SCOPED_TRACE(lists ? "display lists" : "immediate");
        SetDisplayLists(lists);
        WorldWall world;
        const auto polygons = world.Capture();
        ASSERT_FALSE(polygons.empty());
        const PolygonBounds box = BoundsOf(polygons);
        EXPECT_NEAR(101.0f, box.low.x, 0.05f);
        EXPECT_NEAR(175.0f, box.high.x, 0.05f);
        EXPECT_NEAR(409.0f, box.low.z, 0.05f);
        EXPECT_NEAR(425.0f, box.high.z, 0.05f);
        EXPECT_NEAR(150.0f, box.low.y, 0.05f);
        EXPECT_NEAR(170.0f, box.high.y, 0.05f);
        // Sides in the planes z 409 and z 425, the top at y 170; no ends, no bottom.
        int sides409 = 0, sides425 = 0, top = 0, other = 0;
        for (const auto& polygon : polygons) {
            auto all = [&](auto test) {
                for (const Vector3& v : polygon)
                    if (!test(v)) return false;
                return true;
            };
            if (all([](const Vector3& v) { return std::fabs(v.z - 409.0f) < 0.05f; })) ++sides409;
            else if (all([](const Vector3& v) { return std::fabs(v.z - 425.0f) < 0.05f; })) ++sides425;
            else if (all([](const Vector3& v) { return std::fabs(v.y - 170.0f) < 0.05f; })) ++top;
            else ++other;
        }
        EXPECT_GT(sides409, 0);
        EXPECT_GT(sides425, 0);
        EXPECT_GT(top, 0);
        EXPECT_EQ(0, other);
    }
    SetDisplayLists(true);
}

TEST(WallShape, DisplayList4IsCompiledOnceAndDrawsTheSameWall)
{
    testing_gl::EnsureContext();
    glDeleteLists(CObstWall::kDisplayList, 1);
    WorldWall world;
    EXPECT_FALSE(world.wall.listBuilt);
    SetDisplayLists(true);
    const auto fromList = world.Capture();
    EXPECT_TRUE(world.wall.listBuilt);
    EXPECT_TRUE(glIsList(CObstWall::kDisplayList));
    SetDisplayLists(false);
    const auto direct = world.Capture();
    ASSERT_EQ(fromList.size(), direct.size());
    for (size_t i = 0; i < direct.size(); ++i) {
        ASSERT_EQ(fromList[i].size(), direct[i].size());
        for (size_t k = 0; k < direct[i].size(); ++k) EXPECT_EQ(fromList[i][k], direct[i][k]);
    }
    // Once compiled, never again: a list removed behind its back stays gone.
    glDeleteLists(CObstWall::kDisplayList, 1);
    SetDisplayLists(true);
    world.Capture();
    EXPECT_FALSE(glIsList(CObstWall::kDisplayList));
    SetDisplayLists(true);
}

TEST(WallShape, FacesAreHalfTransparentStoneWhereBlendingIsOn)
{
    testing_gl::EnsureContext();
    WorldWall world;
    // Looking at the wall's side from the south, over a black background.
    for (bool blending : {false, true}) {
        StartPerspectiveView(0.0f, 1000.0, Vector3(138.0f, 160.0f, 300.0f), Vector3(138.0f, 160.0f, 425.0f));
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (blending) glEnable(GL_BLEND);
        world.wall.Draw(nullptr);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        const std::vector<uint8_t> centre = testing_gl::ReadPixels(400, 300, 1, 1);
        const int sum = centre[0] + centre[1] + centre[2];
        if (blending) {
            EXPECT_GT(sum, 0);
            EXPECT_LT(sum, 3 * 140);  // at most about half of the stone
        } else {
            EXPECT_GT(sum, 3 * 40);  // the stone itself
        }
    }
}

TEST(WallShape, WithoutItsPictureTheTextureCoordinatesStayFinite)
{
    // The repeats are measured in the picture's size; a picture that failed to
    // load has none, and dividing by it would send infinities down the pipeline.
    testing_gl::EnsureContext();
    ScopedGameFolder empty;
    WorldWall world;
    ASSERT_EQ(0, world.wall.wallTexture->width);
    std::vector<GLfloat> buffer(1 << 16);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-100, 100, -100, 100, -100, 100);  // the wall's own frame lies inside
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    world.wall.DrawGeometry();
    const GLint count = glRenderMode(GL_RENDER);
    glEnable(GL_CULL_FACE);
    ASSERT_GT(count, 0);
    for (GLint i = 0; i < count; ++i) EXPECT_TRUE(std::isfinite(buffer[size_t(i)])) << i;
}

TEST(BallShape, OnlyNearlyOpaqueTexelsOfTheBallAreDrawn)
{
    testing_gl::EnsureContext();
    CObstScheangl ball;
    ball.position = Vector3(0.0f, 0.0f, 0.0f);
    ball.baseHeight = -20.0f;  // drawn at the origin
    StartPerspectiveView(0.0f, 1000.0, Vector3(0.0f, 0.0f, 60.0f), Vector3(0.0f, 0.0f, 0.0f));
    glDisable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    ball.Draw(nullptr);
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The sphere of radius 15 seen from 60: some of it drawn, some cut out,
    // and nothing beyond its outline.
    const std::vector<uint8_t> pixels = testing_gl::ReadPixels(0, 0, 800, 600);
    int drawn = 0, insideOutline = 0, outside = 0;
    const double outline = 300.0 * std::tan(std::asin(15.0 / 60.0)) / std::tan(30.0 * M_PI / 180.0);
    for (int row = 0; row < 600; ++row)
        for (int column = 0; column < 800; ++column) {
            const size_t i = (size_t(row) * 800 + size_t(column)) * 4;
            const bool lit = pixels[i] + pixels[i + 1] + pixels[i + 2] > 0;
            const double r = std::hypot(column + 0.5 - 400.0, row + 0.5 - 300.0);
            if (r < outline - 2) {
                ++insideOutline;
                drawn += lit;
            } else if (r > outline + 2 && lit) {
                ++outside;
            }
        }
    EXPECT_GT(drawn, insideOutline / 10);
    EXPECT_LT(drawn, insideOutline);
    EXPECT_EQ(0, outside);
}

// Sunk under the ground drawn before it, as it is while the player is far,
// the ball sets up as for a draw but hands GL no polygons; it is drawn where
// it reaches over the ground or where the ground cannot hide it.
TEST(BallShape, ASunkBallHandsGLNoPolygons)
{
    testing_gl::EnsureContext();
    struct LevelGround : CGround {
        float height = 0.0f;
        void DrawnHeights(float, float, float, float, float& low, float& high) const override { low = high = height; }
    };
    struct SinkCase {
        const char* what;
        float groundHeight;
        bool depthTest;
        bool submitted;
    };
    const SinkCase kCases[] = {
        {"under the ground", 20, true, false},
        {"reaching over the ground", 10, true, true},
        {"under the ground, drawn without the depth test", 20, false, true},
    };
    for (const SinkCase& c : kCases) {
        CObstScheangl ball;
        ball.position = Vector3(0.0f, 0.0f, 0.0f);
        ball.baseHeight = -20.0f;  // drawn at the origin, radius 15
        StartPerspectiveView(0.0f, 1000.0, Vector3(0.0f, 50.0f, 200.0f), Vector3(0.0f, 0.0f, 0.0f));
        LevelGround ground;
        ground.height = c.groundHeight;
        GLfloat view[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, view);
        CFrustum::SetGround(&ground, view);
        if (c.depthTest) glEnable(GL_DEPTH_TEST);
        const unsigned submitted = testing_gl::PrimitivesSubmitted([&] { ball.Draw(nullptr); });
        CFrustum::SetGround(nullptr, nullptr);
        glDisable(GL_DEPTH_TEST);
        EXPECT_EQ(c.submitted, submitted > 0) << c.what;
        EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST)) << c.what;
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << c.what;
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << c.what;
    }
}

}  // namespace
