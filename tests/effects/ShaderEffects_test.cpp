#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EffectFolder.h"
#include "testsupport/Feedback.h"
#include "testsupport/QuietMessageBoxes.h"
#include "testsupport/SceneView.h"
#include "core/CFrustum.h"
#include "core/CGround.h"
#include "effects/CCgLoad.h"
#include "effects/CWall.h"
#include "effects/CWater.h"
#include "effects/CWonder.h"
#include "platform/ShaderRuntime.h"
#include "resources/Extensions.h"
#include "scenery/CPool.h"
#include "testsupport/GLTestContext.h"

namespace shader = platform::shader;

namespace {

// One vertex as feedback reports it with colour and texture coordinates.
struct FedVertex {
    // The position is already converted back from window coordinates to world units, so it
    // compares directly with expected corners. The colour that feedback delivers beside it is
    // dropped.
    float x, y, z;
    float s, t;
};

// The polygons draw sends, in the units of an orthographic view of the cube
// from -extent to extent under identity matrices.
std::vector<std::vector<FedVertex>> CaptureTextured(const std::function<void()>& draw, float extent)
{
    // Room for about four million floats. The largest drawing here, 63 x 63 water quads, needs
    // 3969 x (2 + 4 x 11) = 182574 of them, or 277830 if a driver splits the quads into triangles.
    std::vector<GLfloat> buffer(1 << 22);
    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-extent, extent, -extent, extent, -extent, extent);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The buffer has to be handed over before feedback mode is entered, or glRenderMode raises an
    // error. Geometry outside the view cube is clipped in this mode too, so the extent must
    // enclose everything a test wants to measure.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written, or a negative number if the
    // buffer overflowed. In that case the loop below does not run and the caller gets an empty
    // list.
    const GLint count = glRenderMode(GL_RENDER);
    std::vector<std::vector<FedVertex>> polygons;
    for (GLint i = 0; i < count;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        // A polygon record is the token, a vertex count and the vertices. Reading stops at the
        // first other token, so polygons after a line, point or bitmap would not be returned.
        if (token != GL_POLYGON_TOKEN) break;
        const int n = static_cast<int>(buffer[i++]);
        std::vector<FedVertex> polygon;
        // A vertex takes 11 floats: x, y, z, four of colour and four of texture coordinates, which
        // puts s and t at offsets 7 and 8.
        for (int v = 0; v < n; ++v, i += 11) {
            const GLfloat* w = &buffer[i];
            // Undoes the viewport and the projection. With extent 64, x = 32 lands on window x
            // 600, and (600 / 800 x 2 - 1) x 64 gives 32 again. Depth grows away from the viewer
            // while z grows towards it, hence the minus sign: depth 0.15 becomes z = 44.8.
            polygon.push_back({(w[0] / 800.0f * 2.0f - 1.0f) * extent, (w[1] / 600.0f * 2.0f - 1.0f) * extent,
                               -(w[2] * 2.0f - 1.0f) * extent, w[7], w[8]});
        }
        polygons.push_back(polygon);
    }
    return polygons;
}

// Mean of red, green and blue from 0 to 255 over RGBA pixels; alpha is skipped and left out of the
// divisor. An empty vector would divide zero by zero and give NaN.
float Brightness(const std::vector<uint8_t>& pixels)
{
    double sum = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
    return static_cast<float>(sum / (pixels.size() / 4 * 3));
}

// Every test builds its objects in a folder of its own with a fresh context.
class ShaderEffects : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_gl::StartIdentityView();
        LoadExtensions();
        shader::GetError();
        // The world's fog, which the programs follow as the fixed pipeline does.
        const GLfloat white[4] = {1, 1, 1, 1};
        glFogfv(GL_FOG_COLOR, white);
        glFogf(GL_FOG_DENSITY, 0.001f);
    }
    EffectFolder folder;
};

// --- the shared set-up ------------------------------------------------------

TEST_F(ShaderEffects, EveryObjectSetsItselfUpWhileEachFileCompilesOnce)
{
    RecordedBoxes boxes;
    // The count is compared with a starting value because it runs on across objects. Three objects
    // with six programs each make 18 program pointers, yet only 6 compilations may be added.
    const int before = shader::CompilationCount();
    testing::internal::CaptureStdout();
    CWall wall;
    CWater water;
    CWonder third;
    EXPECT_EQ("CGfunktCGfunktCGfunkt", testing::internal::GetCapturedStdout());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(before + 6, shader::CompilationCount()) << "six files, each compiled once";

    const CCgLoad* const objects[] = {&wall, &water, &third};
    for (const CCgLoad* object : objects) {
        EXPECT_TRUE(object->cgReady);
        EXPECT_EQ(shader::Profile::GLSLVertex, object->vertexProfile);
        EXPECT_EQ(shader::Profile::GLSLFragment, object->fragmentProfile);
        for (shader::Program* program : {object->vpWater, object->fpWater, object->vpWonder, object->fpWonder,
                                         object->vpBump, object->fpBump}) {
            EXPECT_NE(nullptr, program);
        }
    }
    // Programs of their own, over one compilation.
    EXPECT_NE(wall.vpBump, water.vpBump);
    EXPECT_NE(water.vpWater, third.vpWater);
    EXPECT_NE(wall.cgContext, water.cgContext);

    // The parameters each object looks up exist in our programs.
    for (shader::Parameter* parameter :
         {water.waterModelViewProj, water.waterModelView, water.waterModelViewIT, water.waterTime,
          water.waterStartTime, water.waterSplashPosition, water.waterWave, water.waterWind,
          wall.bumpModelViewProj, wall.bumpLightPosition, wall.bumpLightDiffuse, third.wonderAcc,
          third.wonderGlobTime, third.wonderModelViewProj, third.wonderVelInit, third.wonderTInitial}) {
        EXPECT_NE(nullptr, parameter);
    }
}

TEST_F(ShaderEffects, AMissingFileBoxesOnlyForTheObjectThatUsesIt)
{
    folder.Remove("CG/fp_bump.cg");
    RecordedBoxes boxes;
    testing::internal::CaptureStdout();
    CWall wall;
    CWater water;
    CWonder third;
    EXPECT_EQ("CGfunktCGfunktCGfunkt", testing::internal::GetCapturedStdout());
    // All three objects fail to get fp_bump, so one box rather than three shows that an object
    // reports only the programs it draws with. Here that is the wall.
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("Error at fp_bump", boxes.boxes[0].first);
    EXPECT_NE(std::string::npos, boxes.boxes[0].second.find("CG/fp_bump.cg")) << boxes.boxes[0].second;
    EXPECT_EQ(nullptr, wall.fpBump);
    EXPECT_EQ(nullptr, water.fpBump) << "every object tries all six";
    EXPECT_NE(nullptr, wall.vpBump);
    EXPECT_TRUE(wall.cgReady);
}

TEST_F(ShaderEffects, TheBoxOfAProgramThatDoesNotCompileCarriesItsOwnLog)
{
    // Two failures: each box tells of its own file, not of the latest failure.
    folder.Write("CG/vp_water.cg", "#version 120\nvoid main() { gl_Position = wrongName; }\n");
    folder.Remove("CG/fp_water.cg");
    folder.Write("CG/fp_bump.cg", "#version 120\nvoid main() { gl_FragColor = otherName; }\n");
    RecordedBoxes boxes;
    // The water is built before the wall, which fixes the order of the boxes. It tries the broken
    // fp_bump as well but raises no box for it, so the third box can only come from the wall.
    CWater water;
    CWall wall;
    ASSERT_EQ(3u, boxes.boxes.size());
    EXPECT_EQ("Error at vp_water", boxes.boxes[0].first);
    EXPECT_NE(std::string::npos, boxes.boxes[0].second.find("wrongName")) << boxes.boxes[0].second;
    EXPECT_EQ("Error at fp_water", boxes.boxes[1].first);
    EXPECT_NE(std::string::npos, boxes.boxes[1].second.find("CG/fp_water.cg")) << boxes.boxes[1].second;
    EXPECT_EQ("Error at fp_bump", boxes.boxes[2].first);
    EXPECT_NE(std::string::npos, boxes.boxes[2].second.find("otherName")) << boxes.boxes[2].second;
}

TEST_F(ShaderEffects, WithoutProfilesEveryObjectReportsAndTheWaterFallsBack)
{
    shader::HideProfiles(true);
    RecordedBoxes boxes;
    testing::internal::CaptureStdout();
    CWall wall;
    CWater water;
    CWonder third;
    const std::string printed = testing::internal::GetCapturedStdout();
    // The switch is shared by objects built later, so it is put back as soon as the three
    // constructors have run.
    shader::HideProfiles(false);
    EXPECT_EQ("Invalid profile type, no CGInvalid profile type, no CGInvalid profile type, no CG", printed);
    EXPECT_EQ((std::vector<std::string>{"Error at vp_bump", "Error at fp_bump", "Error at vp_water", "Error at fp_water",
                                        "Error at vp_wonder", "Error at fp_wonder"}),
              boxes.Captions());
    for (const auto& box : boxes.boxes) EXPECT_FALSE(box.second.empty()) << box.first;
    EXPECT_FALSE(wall.cgReady);
    EXPECT_FALSE(water.cgReady);
}

// --- the water ----------------------------------------------------------------

// A water vertex program that passes everything through, so that feedback
// shows what the water sends.
const char* kPlainWaterVertex = R"(#version 120
uniform mat4 ModelViewProj;
void main()
{
    gl_Position = ModelViewProj * gl_Vertex;
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
}
)";

TEST_F(ShaderEffects, WaterGridAndTheQuadsItSends)
{
    folder.Write("CG/vp_water.cg", kPlainWaterVertex);
    CWater water;
    water.BuildGrid();
    // The checked corners fit x = 32 - i and z = 32 - j for grid[i][j]: index 0 gives 32 and index
    // 63 gives -31. The points are one unit apart and start at height 0.
    EXPECT_EQ(32.0f, water.grid[0][0][0]);
    EXPECT_EQ(0.0f, water.grid[0][0][1]);
    EXPECT_EQ(32.0f, water.grid[0][0][2]);
    EXPECT_EQ(-31.0f, water.grid[63][63][0]);
    EXPECT_EQ(-31.0f, water.grid[63][63][2]);
    EXPECT_EQ(-31.0f, water.grid[63][0][0]);
    EXPECT_EQ(32.0f, water.grid[63][0][2]);

    ASSERT_TRUE(water.cgReady);
    ASSERT_NE(nullptr, water.vpWater);
    // Extent 64 leaves room for the grid's largest coordinates, 32 in x and 32 x 1.4 = 44.8 in z,
    // so no quad is clipped and the polygon count stays exact.
    const auto polygons = CaptureTextured([&] { water.Draw(nullptr); }, 64.0f);
    // 63 x 63 quads (a driver may split each into two triangles).
    ASSERT_TRUE(polygons.size() == 63u * 63u || polygons.size() == 2u * 63u * 63u) << polygons.size();
    // The first quad: point (0, 0) = (32, 0, 32) scaled by (1, 0.6, 1.4) with
    // texture coordinates from (-1, -1) on.
    std::vector<FedVertex> first = polygons[0];
    // When quads arrive as triangles, the first quad is spread over the first two polygons.
    // Joined, they hold six vertices with two corners repeated, which does not disturb the search
    // below.
    if (polygons.size() != 63u * 63u) first.insert(first.end(), polygons[1].begin(), polygons[1].end());
    const FedVertex expected[4] = {{32, 0, 44.8f, -1, -1},
                                   {31, 0, 44.8f, -63 / 64.0f, -1},
                                   {31, 0, 43.4f, -63 / 64.0f, -63 / 64.0f},
                                   {32, 0, 43.4f, -1, -63 / 64.0f}};
    // Corners are looked up in any order, since the starting vertex can differ between drivers.
    // The tolerances are far below the spacing between neighbours, 1 in x, 1.4 in z and 1/64 in
    // texture coordinates, so a neighbouring point cannot match by mistake.
    for (const FedVertex& want : expected) {
        bool found = false;
        for (const FedVertex& got : first) {
            found = found || (std::fabs(got.x - want.x) < 0.1f && std::fabs(got.z - want.z) < 0.1f &&
                              std::fabs(got.s - want.s) < 1e-4f && std::fabs(got.t - want.t) < 1e-4f &&
                              std::fabs(got.y) < 0.1f);
        }
        EXPECT_TRUE(found) << "corner (" << want.x << ", " << want.z << ") at (" << want.s << ", " << want.t << ")";
    }
}

// The surface hands GL its quads wherever a piece of it, waves included, may
// show, and none where all of it lies outside the view; either way it sets up
// and leaves the same state, and its waves run on alike. The lake spans x and
// z -31 .. 32 (z scaled by 1.4), waves up to 1.8 (scaled by 0.6) about y 0.
TEST_F(ShaderEffects, WaterHandsGLItsQuadsOnlyWhereItsSurfaceMayShow)
{
    CWater water;
    water.BuildGrid();
    struct ViewCase {
        const char* what;
        Vector3 eye, centre;
        bool submitted;
    };
    const ViewCase kViews[] = {
        {"from above", {0, 100, 1}, {0, 0, 0}, true},
        {"from its shore, along it", {0, 5, 80}, {0, 0, 0}, true},
        {"from beside it, looking away", {0, 10, 100}, {0, 10, 300}, false},
        {"from high above, looking up", {0, 200, 0}, {0, 400, 1}, false},
    };
    for (const ViewCase& view : kViews) {
        StartPerspectiveView(0.2f, 1000, view.eye, view.centre);
        glEnable(GL_CULL_FACE);
        glDisable(GL_COLOR_MATERIAL);
        const float phase = water.wavePhase, wind = water.wind;
        const unsigned submitted = testing_gl::PrimitivesSubmitted([&] { water.Draw(nullptr); });
        EXPECT_EQ(view.submitted, submitted > 0) << view.what;
        EXPECT_FALSE(glIsEnabled(GL_CULL_FACE)) << view.what;
        EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL)) << view.what;
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << view.what;
        EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY)) << view.what;
        EXPECT_GT(water.wavePhase, phase) << view.what;
        EXPECT_FLOAT_EQ(wind - 0.0009f, water.wind) << view.what;
    }
}

TEST_F(ShaderEffects, WaterWindAndPhaseAdvanceEveryFrameAndThePhaseWraps)
{
    CWater water;
    water.BuildGrid();
    StartPerspectiveView(0.2f, 1000, Vector3(0, 100, 1), Vector3(0, 0, 0));
    water.Draw(nullptr);
    EXPECT_FLOAT_EQ(-0.0009f, water.wind);
    float phase = 0.0f;
    // The sum is built step by step in float instead of multiplying 3969 by 0.00001, so that it
    // gathers the same rounding as a phase advanced once per quad.
    for (int quad = 0; quad < 63 * 63; ++quad) phase += 0.00001f;
    EXPECT_FLOAT_EQ(phase, water.wavePhase);
    EXPECT_NEAR(0.03969f, water.wavePhase, 1e-4f);

    // The frame drawn above counts as the first, so this loop ends after 158. At about 0.0397 a
    // frame the phase then stands near 6.27, and a further frame would take it to about 6.31, past
    // a full turn of 6.283.
    for (int frame = 2; frame <= 158; ++frame) water.Draw(nullptr);
    EXPECT_GT(water.wavePhase, 6.2f) << "no restart before frame 159";
    water.Draw(nullptr);
    EXPECT_LT(water.wavePhase, 0.04f) << "restarted from 0 during frame 159";
    // The wind does not restart with the phase: 159 steps of -0.0009 add up to about -0.143.
    EXPECT_NEAR(-0.0009f * 159, water.wind, 1e-5f);
}

TEST_F(ShaderEffects, WaterFallsBackToOneFlatQuadWithoutItsPrograms)
{
    // The expected quad reaches from 60 below to 4 above the position in x and z: 10 - 60 = -50 to
    // 14, and 20 - 60 = -40 to 24, flat at y = 5. An ASSERT that fails in here leaves only the
    // lambda, and the test carries on after the call.
    const auto checkFallback = [](CWater& water) {
        water.position = Vector3(10, 5, 20);
        water.BuildGrid();
        const auto polygons = CaptureTextured([&] { water.Draw(nullptr); }, 100.0f);
        std::vector<std::vector<Vector3>> corners;
        for (const auto& polygon : polygons) {
            corners.emplace_back();
            for (const FedVertex& v : polygon) corners.back().push_back(Vector3(v.x, v.y, v.z));
        }
        const PolygonBounds box = BoundsOf(corners);
        EXPECT_LE(polygons.size(), 2u);
        ASSERT_FALSE(polygons.empty());
        EXPECT_NEAR(-50, box.low.x, 0.2f);
        EXPECT_NEAR(14, box.high.x, 0.2f);
        EXPECT_NEAR(-40, box.low.z, 0.2f);
        EXPECT_NEAR(24, box.high.z, 0.2f);
        EXPECT_NEAR(5, box.low.y, 0.2f);
        EXPECT_NEAR(5, box.high.y, 0.2f);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    };
    {
        SCOPED_TRACE("no shader set-up");
        shader::HideProfiles(true);
        CWater water;
        // Restored before the ASSERT below, which would otherwise return from the test with the
        // profiles still hidden for the tests that follow.
        shader::HideProfiles(false);
        ASSERT_FALSE(water.cgReady);
        checkFallback(water);
    }
    {
        SCOPED_TRACE("a water program that does not compile");
        folder.Write("CG/fp_water.cg", "#version 120\nvoid main() { broken }\n");
        CWater water;
        // The set-up as a whole succeeds although one program is null, so cgReady alone does not
        // decide between shader and fallback; the program pointers count too.
        ASSERT_TRUE(water.cgReady);
        ASSERT_EQ(nullptr, water.fpWater);
        checkFallback(water);
    }
}

TEST_F(ShaderEffects, WaterFallsBackWhenOnlyItsVertexProgramIsMissing)
{
    folder.Remove("CG/vp_water.cg");
    RecordedBoxes boxes;
    CWater water;
    ASSERT_TRUE(water.cgReady);
    ASSERT_EQ(nullptr, water.vpWater);
    ASSERT_NE(nullptr, water.fpWater);
    EXPECT_EQ((std::vector<std::string>{"Error at vp_water"}), boxes.Captions());
    water.position = Vector3(10, 5, 20);
    water.BuildGrid();
    std::vector<std::vector<Vector3>> corners;
    for (const auto& polygon : CaptureTextured([&] { water.Draw(nullptr); }, 100.0f)) {
        corners.emplace_back();
        for (const FedVertex& v : polygon) corners.back().push_back(Vector3(v.x, v.y, v.z));
    }
    ASSERT_FALSE(corners.empty());
    EXPECT_LE(corners.size(), 2u) << "one flat quad";
    const PolygonBounds box = BoundsOf(corners);
    EXPECT_NEAR(-50, box.low.x, 0.2f);
    EXPECT_NEAR(24, box.high.z, 0.2f);
    EXPECT_NEAR(5, box.high.y, 0.2f);
    // The shader path moves the wind by -0.0009 in a frame, so an untouched 0 tells the two paths
    // apart even where their geometry might look alike.
    EXPECT_EQ(0.0f, water.wind) << "the shader path is not taken";
}

// The surface our water program makes of the flat grid away from the splash
// ring: two crossing trains of waves running with the clock's seconds and the
// phase, 0.6 x sin a + 0.4 x sin b high, drawn at the water's 0.6 height scale.
float WaveHeight(float x, float z, float seconds, float phase)
{
    // Takes x and z before the water's scaling. The phase enters once here and twice in b, both
    // whole multiples, so the surface is the same after a full turn and the phase can restart
    // without a visible jump. At x = z = 0, time 0 and phase 1 the height is 0.6 x 0.841 + 0.4 x
    // 0.909 = 0.87.
    const float a = 0.3f * x + 0.2f * z + 1.7f * seconds + phase;
    const float b = 0.25f * z - 0.15f * x + 1.1f * seconds + 2.0f * phase;
    return 0.6f * std::sin(a) + 0.4f * std::sin(b);
}

TEST_F(ShaderEffects, WaterWavesRiseAndFallWithTheClockAndThePhase)
{
    CWater water;
    water.BuildGrid();
    ASSERT_NE(nullptr, water.vpWater);
    const struct {
        int64_t milliseconds;
        float phase;
    } cases[] = {{0, 0.0f}, {1000, 0.0f}, {2500, 0.0f}, {2500, 1.0f}};
    for (const auto& c : cases) {
        // The lake's clock is the sum of the frame times it animated.
        water.seconds = 0.0;
        for (int64_t step = 0; step < c.milliseconds / 125; ++step) water.Animate(0.125f);
        water.wavePhase = c.phase;
        const auto polygons = CaptureTextured([&] { water.Draw(nullptr); }, 64.0f);
        ASSERT_FALSE(polygons.empty());
        float low = 1e9f, high = -1e9f, worst = 0.0f;
        for (const auto& polygon : polygons) {
            for (const FedVertex& v : polygon) {
                const float expected = 0.6f * WaveHeight(v.x, v.z / 1.4f, c.milliseconds * 0.001f, c.phase);
                worst = std::max(worst, std::fabs(expected - v.y));
                low = std::min(low, v.y);
                high = std::max(high, v.y);
            }
        }
        EXPECT_LT(worst, 0.02f) << "at " << c.milliseconds << " ms, phase " << c.phase;
        EXPECT_GT(high - low, 0.6f) << "waves, not a flat surface";
    }
}

// What lies behind shows through the water in proportion to its opacity:
// over two greys the water's pixels differ by a part of the greys' difference.
TEST_F(ShaderEffects, WaterIsAlphaBlendedOverWhatLiesBehind)
{
    CWater water;
    water.position = Vector3(100, 145, 110);
    water.BuildGrid();
    const auto photograph = [&](float grey) {
        // Phase and wind change with each Draw. Resetting them gives both photographs the same
        // waves, so that only the background differs between them.
        water.wavePhase = 0.0f;
        water.wind = 0.0f;
        StartPerspectiveView(grey, 1000, Vector3(101, 260, 116), Vector3(100, 145, 115), Vector3(0, 0, -1));
        glPushMatrix();
        water.Draw(nullptr);
        glPopMatrix();
        return testing_gl::ReadPixels(300, 200, 200, 200);
    };
    const std::vector<uint8_t> overBlack = photograph(0.0f);
    const std::vector<uint8_t> overGrey = photograph(0.6f);
    double slope = 0.0;
    int pixels = 0;
    for (size_t i = 0; i < overBlack.size(); i += 4) {
        // With opacity a, a pixel is a x water + (1 - a) x background, so the water's own colour
        // cancels in the difference and 1 - a remains. The greys lie 0.6 x 255 = 153 levels apart;
        // an opacity of 0.75 would leave about 38 levels, a slope of 0.25.
        for (int c = 0; c < 3; ++c) slope += (overGrey[i + c] - overBlack[i + c]) / (0.6 * 255.0);
        pixels += 3;
    }
    slope /= pixels;
    // An opacity between 0.55 and 0.95 lets 5 to 45 hundredths through.
    EXPECT_GT(slope, 0.04) << "the background shows through";
    EXPECT_LT(slope, 0.46) << "the water covers most of it";
    EXPECT_GT(Brightness(overBlack), 10.0f) << "the water shows over black";
}

TEST_F(ShaderEffects, WaterIsBlendedOverThePool)
{
    CPool pool;
    CWater water;
    water.position = Vector3(100, 145, 110);
    water.BuildGrid();
    pool.position = Vector3(69, 148.5f, 75);
    const auto photograph = [&](bool withPool, bool withWater) {
        // The view looks almost straight down, along (-1, -115, -1), so its up direction is -z;
        // the y axis would be nearly parallel to the line of sight.
        StartPerspectiveView(0.0f, 1000, Vector3(101, 260, 116), Vector3(100, 145, 115), Vector3(0, 0, -1));
        glEnable(GL_DEPTH_TEST);
        // The pool has to be drawn first, because blending mixes the water with what the frame
        // buffer already holds.
        if (withPool) {
            glPushMatrix();
            pool.Draw(nullptr);
            glPopMatrix();
        }
        if (withWater) {
            glPushMatrix();
            water.Draw(nullptr);
            glPopMatrix();
        }
        return testing_gl::ReadPixels(380, 280, 40, 40);
    };
    const float poolAlone = Brightness(photograph(true, false));
    const float waterAlone = Brightness(photograph(false, true));
    const float both = Brightness(photograph(true, true));
    EXPECT_GT(waterAlone, 10.0f) << "the water shows over black";
    // The pool shows through the water: brighter than the water over black,
    // and different from the pool alone.
    EXPECT_GT(both, waterAlone + 5.0f);
    EXPECT_GT(std::fabs(both - poolAlone), 5.0f);
}

// --- the wall -----------------------------------------------------------------

TEST(WallBasis, TangentRowsOfTheWallsTrianglesAndOfADegenerateOne)
{
    struct Case {
        const char* name;
        float corners[3][3];
        float texCoords[3][2];
        float rows[3][3];
    };
    // Read by columns, the first three matrices hold the axis along which s changes, the axis
    // along which t changes, and their cross product. In triangle 1 these are y, z and +x, the
    // panel's normal; mirrored, they are z, y and -x. In the last case the texture edges (0.5,
    // 0.5) and (1, 1) have determinant 0, so no directions can be solved for and the identity is
    // expected.
    const Case cases[] = {
        {"triangle 1", {{16, 30, 200}, {16, 0, 200}, {16, 0, 0}}, {{0, 0}, {1, 0}, {1, 1}},
         {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
        {"triangle 2", {{16, 30, 0}, {16, 0, 0}, {16, 30, 200}}, {{0, 1}, {1, 1}, {0, 0}},
         {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
        {"triangle 2 with its picture mirrored", {{16, 30, 0}, {16, 0, 0}, {16, 30, 200}}, {{0, 1}, {0, 0}, {1, 1}},
         {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
        {"collinear texture coordinates", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0}, {0.5f, 0.5f}, {1, 1}},
         {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    };
    for (const Case& c : cases) {
        float basis[3][3];
        CWall::ComputeTangentBasis(c.corners, c.texCoords, basis);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                EXPECT_NEAR(c.rows[row][column], basis[row][column], 1e-6f)
                    << c.name << " row " << row << " column " << column;
            }
        }
    }
}

TEST_F(ShaderEffects, WallLightCirclesOneStepPerPanelAndLeavesLightOneAlongIt)
{
    CWall wall;
    // The constructor's basis and panel geometry.
    EXPECT_EQ(16.0f, wall.corners[0][0][0]);
    // Both triangles lie in one picture's coordinates, so they share one basis.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The ones sit at row 1 column 0, row 2 column 1 and row 0 column 2, the matrix the
            // unmirrored triangles give in the WallBasis test.
            EXPECT_NEAR(row == (column + 1) % 3 ? 1.0f : 0.0f, wall.basis[0][row][column], 1e-6f);
            EXPECT_NEAR(wall.basis[0][row][column], wall.basis[1][row][column], 1e-6f);
        }
    }

    testing_gl::StartIdentityView();
    wall.position = Vector3(0, 150, 0);
    wall.DrawPanel();
    // One panel turns the light by 2 pi / 500. The expected positions fit (150 + 100 cos a, 50 +
    // 30 sin a, 150 + 100 sin a) at the angle after the step, so the angle advances before the
    // light is placed.
    EXPECT_NEAR(0.0125664f, wall.lightAngle, 1e-6f);
    EXPECT_NEAR(249.99f, wall.lightPosition[0], 0.01f);
    EXPECT_NEAR(50.38f, wall.lightPosition[1], 0.01f);
    EXPECT_NEAR(151.26f, wall.lightPosition[2], 0.01f);

    // Starting again from angle 0, Draw alone accounts for the two steps expected below, one for
    // each of its panels: 2 x 0.0125664 = 0.0251327.
    wall.lightAngle = 0.0f;
    glLoadIdentity();
    wall.Draw(nullptr);
    EXPECT_NEAR(0.0251327f, wall.lightAngle, 1e-6f);
    EXPECT_NEAR(249.97f, wall.lightPosition[0], 0.01f);
    EXPECT_NEAR(50.75f, wall.lightPosition[1], 0.01f);
    EXPECT_NEAR(152.51f, wall.lightPosition[2], 0.01f);

    // Light 1 points along (x, 100, z) of the light as the second panel's
    // frame sees it: turned a quarter about y, (x, y, z) becomes (z, y, -x).
    GLfloat light[4];
    // OpenGL returns a light's position as transformed by the modelview matrix current when it was
    // set. The identity loaded before Draw leaves only the panel's own turn in it, and with w = 0
    // a translation has no effect.
    glGetLightfv(GL_LIGHT1, GL_POSITION, light);
    EXPECT_NEAR(wall.lightPosition[2], light[0], 1e-3f);
    EXPECT_NEAR(100.0f, light[1], 1e-3f);
    EXPECT_NEAR(-wall.lightPosition[0], light[2], 1e-3f);
    EXPECT_EQ(0.0f, light[3]) << "a directional light";
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(ShaderEffects, WallPanelsAreLitByTheCirclingLight)
{
    CWall wall;
    // The first panel, seen from the side the light circles on.
    const auto photograph = [&](float angle) {
        StartPerspectiveView(0.0f, 1000, Vector3(120, 15, 100), Vector3(16, 15, 100));
        wall.lightAngle = angle;
        glPushMatrix();
        wall.Draw(nullptr);
        glPopMatrix();
        return testing_gl::ReadPixels(300, 250, 200, 100);
    };
    // The light nearly straight out from the panel's middle, then glancing
    // along it from far up the panel.
    const float headOn = Brightness(photograph(3.14159f * 1.75f));
    const float glancing = Brightness(photograph(3.14159f * 0.75f));
    EXPECT_GT(glancing, 5.0f) << "never black";
    EXPECT_GT(headOn, glancing + 5.0f) << "the light's angle shows";
}

// The first panel in a white picture over a flat normal map, seen head on:
// every point shows the ambient fifth plus the cosine between the panel's
// normal (+x) and the direction towards the circling light, up to each corner.
TEST_F(ShaderEffects, WallPanelIsLitByItsOwnBasisUpToEveryCorner)
{
    folder.Paint("data/wall/wall1.bmp", "white");
    // This colour decodes to almost exactly (0, 0, 1), the unbent normal, so the shading depends
    // on the basis alone.
    folder.Paint("data/wall/wall1_nm.bmp", "rgb(128,128,255)");
    CWall wall;
    for (const float angle : {0.0f, 0.8f, 1.6f, 2.4f, 3.2f, 4.0f, 4.8f, 5.6f}) {
        glViewport(0, 0, 800, 600);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // 220 by 165 units match the 4:3 viewport at 0.275 units a pixel, which fits the whole 200
        // by 30 panel, and the parallel projection shows it undistorted.
        glOrtho(-110, 110, -82.5, 82.5, 1, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(300, 15, 100, 16, 15, 100, 0, 1, 0);
        // The matrices are read before the panel is drawn, so gluProject works with the plain view
        // whatever the drawing does to the matrix stack.
        GLdouble modelview[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);

        wall.lightAngle = angle;
        // DrawPanel is called without Draw to get the first panel only, so the test switches the
        // profiles on and off around it.
        shader::EnableProfile(wall.vertexProfile);
        shader::EnableProfile(wall.fragmentProfile);
        wall.DrawPanel();
        shader::DisableProfile(wall.vertexProfile);
        shader::DisableProfile(wall.fragmentProfile);
        const std::vector<uint8_t> pixels = testing_gl::ReadPixels(0, 0, 800, 600);

        // Read after drawing, because DrawPanel steps the angle first: the light that shone is the
        // one now stored, not the one for the angle set above.
        const Vector3 light(wall.lightPosition[0], wall.lightPosition[1], wall.lightPosition[2]);
        for (const float y : {1.5f, 8.0f, 15.0f, 22.0f, 28.5f}) {
            for (float z = 1.5f; z < 200.0f; z += 16.5f) {
                const Vector3 toLight = light - Vector3(16, y, z);
                const float distance = std::sqrt(toLight.x * toLight.x + toLight.y * toLight.y + toLight.z * toLight.z);
                // The normal is (1, 0, 0), so the cosine is just the x part of the unit direction.
                // For angle 2.4 the light is near (75, 70, 217); at y 15, z 100.5 the cosine is
                // about 0.42, and 0.2 + 0.42 gives a brightness of about 158.
                const float lit = 0.2f + std::max(0.0f, toLight.x / distance);
                const float expected = 255.0f * std::min(1.0f, lit);
                GLdouble wx, wy, wz;
                gluProject(16, y, z, modelview, projection, viewport, &wx, &wy, &wz);
                // Rows are counted from the bottom, as gluProject counts them, with 800 pixels of
                // four bytes in each. Truncation picks the pixel that contains the point.
                const uint8_t* p = &pixels[(static_cast<int>(wy) * 800 + static_cast<int>(wx)) * 4];
                const float shown = (p[0] + p[1] + p[2]) / 3.0f;
                EXPECT_NEAR(expected, shown, 6.0f) << "light angle " << angle << " at y " << y << ", z " << z;
            }
        }
    }
}

// The two panels form a corner: one along z in the plane x = 16, the other
// along x in the plane z = 16, both from the ground to 30 up.
TEST_F(ShaderEffects, WallPanelsStandAlongBothSidesOfTheCorner)
{
    CWall wall;
    wall.position = Vector3(0, 0, 0);
    const auto polygons = CaptureTextured([&] { wall.Draw(nullptr); }, 256.0f);
    std::vector<std::vector<Vector3>> alongZ, alongX;
    for (const auto& polygon : polygons) {
        std::vector<Vector3> corners;
        for (const FedVertex& v : polygon) corners.push_back(Vector3(v.x, v.y, v.z));
        const PolygonBounds one = BoundsOf({corners});
        (one.high.x - one.low.x < 0.5f ? alongZ : alongX).push_back(corners);
    }
    ASSERT_FALSE(alongZ.empty());
    ASSERT_FALSE(alongX.empty());
    const PolygonBounds first = BoundsOf(alongZ);
    const PolygonBounds second = BoundsOf(alongX);
    const float got[2][6] = {{first.low.x, first.high.x, first.low.y, first.high.y, first.low.z, first.high.z},
                             {second.low.x, second.high.x, second.low.y, second.high.y, second.low.z, second.high.z}};
    const float want[2][6] = {{16, 16, 0, 30, 0, 200}, {0, 200, 0, 30, 16, 16}};
    for (int panel = 0; panel < 2; ++panel) {
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(want[panel][k], got[panel][k], 0.6f) << "panel " << panel << " bound " << k;
    }
}

// Out of view, or hidden behind the ground drawn before it, the wall sets up
// as for a draw (its light goes round as far, lighting is left on) but hands
// GL no polygons, so that the renderer makes its programs only once it shows.
TEST_F(ShaderEffects, AnUnseenWallHandsGLNoPolygons)
{
    // Flat at one height up to z = step, at another beyond.
    struct StepGround : CGround {
        float nearHeight = 0.0f, farHeight = 0.0f, step = 0.0f;
        void DrawnHeights(float, float z0, float, float z1, float& low, float& high) const override
        {
            const float a = z0 < step ? nearHeight : farHeight, b = z1 < step ? nearHeight : farHeight;
            low = std::min(a, b);
            high = std::max(a, b);
        }
    };
    struct Case {
        const char* what;
        Vector3 eye, centre;
        float nearHeight, farHeight, step;
        bool submitted;
    };
    const Vector3 above(120, 150, 100), beyond(120, 150, 260);
    const Case cases[] = {
        {"in view over a low ground", Vector3(120, 15, 100), Vector3(16, 15, 100), -100, -100, 0, true},
        {"looked away from", Vector3(120, 15, 100), Vector3(220, 15, 100), -100, -100, 0, false},
        {"under a ground the eye looks down on", above, Vector3(16, 15, 100), 100, 100, 0, false},
        {"the tops showing over the ground", above, Vector3(16, 15, 100), 29, 29, 0, true},
        // Seen from beyond the wall's far end, where the ground steps down.
        {"the last 30 of the first panel over a lower ground", beyond, Vector3(16, 15, 187), 100, -100, 170, true},
        {"the last 15 of the first panel over a lower ground", beyond, Vector3(16, 15, 195), 100, -100, 185, true},
    };
    for (const Case& c : cases) {
        CWall wall;
        wall.position = Vector3(0, 0, 0);
        wall.lightAngle = 1.0f;
        StartPerspectiveView(0.1f, 2000, c.eye, c.centre);
        StepGround ground;
        ground.nearHeight = c.nearHeight;
        ground.farHeight = c.farHeight;
        ground.step = c.step;
        GLfloat view[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, view);
        CFrustum::SetGround(&ground, view);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        const unsigned submitted = testing_gl::PrimitivesSubmitted([&] {
            glPushMatrix();
            wall.Draw(nullptr);
            glPopMatrix();
        });
        CFrustum::SetGround(nullptr, nullptr);
        EXPECT_EQ(c.submitted, submitted > 0) << c.what << ": " << submitted << " primitives";
        EXPECT_NEAR(1.0f + 2.0f * wall.lightSpeed * 0.0628319f, wall.lightAngle, 1e-5f) << c.what;
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << c.what;
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << c.what;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
}

// The wall's depth drawn first keeps what lies behind the wall from being
// shaded, and changes no pixel: a backdrop far behind and a board in front
// of the wall, drawn between the depth and the wall, against the same three
// drawn without it, head on, along a panel, from inside the corner and from
// afar. The depth leaves the state it found.
TEST_F(ShaderEffects, WallDepthHidesOnlyWhatLiesBehindTheWall)
{
    CWall wall;
    wall.position = Vector3(0, 0, 0);
    struct View {
        const char* name;
        Vector3 eye, centre;
    };
    const View views[] = {
        {"head on", Vector3(120, 15, 100), Vector3(16, 15, 100)},
        {"along the first panel", Vector3(60, 20, -80), Vector3(16, 15, 100)},
        {"from inside the corner", Vector3(100, 25, 120), Vector3(16, 15, 16)},
        {"from afar", Vector3(600, 60, 300), Vector3(16, 15, 100)},
    };
    const auto photograph = [&](const View& view, bool depthFirst, unsigned& backdropFragments) {
        StartPerspectiveView(0.1f, 2000, view.eye, view.centre);
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        if (depthFirst) wall.DrawDepth();
        // Far behind the wall from every view: a green quad across the view.
        glPushMatrix();
        glLoadIdentity();
        glColor3f(0.0f, 1.0f, 0.0f);
        backdropFragments = testing_gl::SamplesPassed([] {
            glBegin(GL_QUADS);
            glVertex3f(-2000, -2000, -1500), glVertex3f(2000, -2000, -1500);
            glVertex3f(2000, 2000, -1500), glVertex3f(-2000, 2000, -1500);
            glEnd();
        });
        glPopMatrix();
        // A red board standing between the eye and the wall.
        const Vector3 board = view.eye + (view.centre - view.eye) * 0.5f;
        glColor3f(1.0f, 0.0f, 0.0f);
        glBegin(GL_QUADS);
        glVertex3f(board.x - 3, board.y - 3, board.z), glVertex3f(board.x + 3, board.y - 3, board.z);
        glVertex3f(board.x + 3, board.y + 3, board.z), glVertex3f(board.x - 3, board.y + 3, board.z);
        glEnd();
        wall.lightAngle = 1.0f;
        glPushMatrix();
        wall.Draw(nullptr);
        glPopMatrix();
        return testing_gl::ReadPixels(0, 0, 800, 600);
    };
    for (const View& view : views) {
        unsigned plainBackdrop = 0, hiddenBackdrop = 0;
        const std::vector<uint8_t> plain = photograph(view, false, plainBackdrop);
        const std::vector<uint8_t> drawn = photograph(view, true, hiddenBackdrop);
        int wallPixels = 0, differing = 0;
        for (size_t i = 0; i < plain.size(); i += 4) {
            wallPixels += plain[i + 1] != 255 && plain[i] != 255;
            differing += plain[i] != drawn[i] || plain[i + 1] != drawn[i + 1] || plain[i + 2] != drawn[i + 2];
        }
        EXPECT_GT(wallPixels, 500) << view.name << ": the wall is in view";
        EXPECT_EQ(0, differing) << view.name;
        EXPECT_LT(hiddenBackdrop + wallPixels / 2, plainBackdrop) << view.name << ": " << hiddenBackdrop << " of "
                                                                  << plainBackdrop << " backdrop fragments shaded";
    }

    const GLenum kept[] = {GL_FOG, GL_LIGHTING, GL_CULL_FACE, GL_TEXTURE_2D, GL_ALPHA_TEST};
    for (GLenum capability : kept) glEnable(capability);
    glDepthMask(GL_FALSE);
    wall.DrawDepth();
    for (GLenum capability : kept) EXPECT_TRUE(glIsEnabled(capability)) << "capability " << capability;
    for (GLenum capability : kept) glDisable(capability);
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    GLboolean colourWrites[4] = {}, depthWrites = GL_TRUE;
    glGetBooleanv(GL_COLOR_WRITEMASK, colourWrites);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(colourWrites[0] && colourWrites[1] && colourWrites[2] && colourWrites[3]);
    EXPECT_FALSE(depthWrites);
    glDepthMask(GL_TRUE);
}

TEST_F(ShaderEffects, WallWithoutItsFragmentProgramStillShowsItsPicture)
{
    folder.Write("CG/fp_bump.cg", "#version 120\nvoid main() { nothing }\n");
    CWall wall;
    ASSERT_EQ(nullptr, wall.fpBump);
    StartPerspectiveView(0.0f, 1000, Vector3(120, 15, 100), Vector3(16, 15, 100));
    wall.Draw(nullptr);
    // The background is black, so a mean above 20 has to come from the panel itself, drawn
    // although its fragment program is null.
    EXPECT_GT(Brightness(testing_gl::ReadPixels(300, 250, 200, 100)), 20.0f);
}

}  // namespace
