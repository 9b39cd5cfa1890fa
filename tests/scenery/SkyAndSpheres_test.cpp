#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/Feedback.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/SceneView.h"
#include "testsupport/QuietMessageBoxes.h"
#include "testsupport/ScopedGameFolder.h"
#include "assetgen/formats/ImageWriters.h"
#include "core/CObject.h"
#include "core/TreePasses.h"
#include "scenery/CSkybox.h"
#include "scenery/CSphere.h"

namespace {

// --- the sky box ------------------------------------------------------------

struct Face {
    const char* file;
    assetgen::Rgba color;
    Vector3 look;  // from the box's middle towards the face
    // Must not be parallel to look, or the view would be undefined; the top and bottom faces
    // therefore use z instead of y.
    Vector3 up;
};

// Directions as seen facing front along +z with y up, which puts the right-hand side at -x. Each
// face has a colour of its own, so a swapped picture shows up as a wrong pixel.
const Face kFaces[] = {
    {"data/skybox/front.jpg", {220, 40, 40, 255}, {0, 0, 1}, {0, 1, 0}},
    {"data/skybox/right.jpg", {40, 220, 40, 255}, {-1, 0, 0}, {0, 1, 0}},
    {"data/skybox/back.jpg", {40, 40, 220, 255}, {0, 0, -1}, {0, 1, 0}},
    {"data/skybox/left.jpg", {220, 220, 40, 255}, {1, 0, 0}, {0, 1, 0}},
    {"data/skybox/top.jpg", {40, 220, 220, 255}, {0, 1, 0}, {0, 0, 1}},
    {"data/skybox/bottom.jpg", {220, 40, 220, 255}, {0, -1, 0}, {0, 0, 1}},
};

TEST(Skybox, EachFaceShowsItsOwnPicture)
{
    testing_gl::EnsureContext();
    CSkybox* sky = nullptr;
    {
        ScopedGameFolder folder;
        for (const Face& face : kFaces) {
            ASSERT_TRUE(assetgen::WriteJPEG((folder.Path() / face.file).string(), assetgen::Image(32, 32, face.color)));
        }
        // Has to happen while the folder exists, since the relative picture paths resolve against
        // the working directory.
        sky = new CSkybox;
    }
    // Lighting, fog and blending would alter the picture's colour before it is read back.
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    for (const Face& face : kFaces) {
        const Vector3 eye(512, 250, 512);
        StartPerspectiveView(0.0f, 5000.0, eye,
                             Vector3(eye.x + face.look.x, eye.y + face.look.y, eye.z + face.look.z), face.up);
        DrawTree(sky, nullptr);
        glFinish();
        const auto pixel = testing_gl::ReadPixels(400, 300, 1, 1);
        // JPEG is lossy, so even a plain colour may come back slightly changed.
        EXPECT_NEAR(face.color.r, pixel[0], 12) << face.file;
        EXPECT_NEAR(face.color.g, pixel[1], 12) << face.file;
        EXPECT_NEAR(face.color.b, pixel[2], 12) << face.file;
    }
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(GL_REPLACE, mode);
    delete sky;
}

// The faces are sampled nearest: across the edge between two texels of the
// front face, seen magnified, each pixel shows one texel or the other. Drawn
// the plain way they are filtered, and the edge blends; the switch leaves the
// texture binding as it found it.
TEST(Skybox, FacesAreSampledNearestUnlessDrawnThePlainWay)
{
    testing_gl::EnsureContext();
    std::unique_ptr<CSkybox> sky;
    {
        ScopedGameFolder folder;
        // Grey halves, split where the picture's blocks of 8 are: the file
        // keeps both exactly.
        assetgen::Image halves(32, 32, {220, 220, 220, 255});
        for (int y = 0; y < 32; ++y)
            for (int x = 16; x < 32; ++x) halves.At(x, y) = {40, 40, 40, 255};
        for (const Face& face : kFaces) {
            ASSERT_TRUE(assetgen::WriteJPEG((folder.Path() / face.file).string(),
                                            face.look.z > 0 ? halves : assetgen::Image(32, 32, face.color)));
        }
        sky = std::make_unique<CSkybox>();
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // How many pixels of the middle row of the view lie between the two greys.
    const auto mixed = [&] {
        StartPerspectiveView(0.0f, 5000.0, Vector3(512, 250, 512), Vector3(512, 250, 1174));
        sky->Draw(nullptr);
        glFinish();
        const auto row = testing_gl::ReadPixels(0, 300, 800, 1);
        int count = 0;
        for (size_t i = 0; i < row.size(); i += 4) count += row[i] > 50 && row[i] < 210;
        return count;
    };
    EXPECT_LE(mixed(), 2) << "nearest: one texel or the other";
    GLint filters[2] = {};
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filters[0]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filters[1]);
    EXPECT_EQ(GL_NEAREST, filters[0]);
    EXPECT_EQ(GL_NEAREST, filters[1]);

    GLint bound = 0, after = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_TRUE(CSkybox::SetNearestFaces(false));
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &after);
    EXPECT_EQ(bound, after);
    EXPECT_GT(mixed(), 10) << "filtered: the edge blends";
    EXPECT_FALSE(CSkybox::SetNearestFaces(true));
    EXPECT_LE(mixed(), 2);
}

TEST(Skybox, TheLastFaceIsSampledAsTheOthersWhateverTheTerrainSetOnIt)
{
    testing_gl::EnsureContext();
    std::unique_ptr<CSkybox> sky;
    {
        ScopedGameFolder folder;  // no pictures: the faces' textures are empty
        sky = std::make_unique<CSkybox>();
    }
    for (bool nearest : {true, false}) {
        const bool before = CSkybox::SetNearestFaces(nearest);
        // What the terrain sets on the texture it finds bound: the last face.
        sky->BindLastFace();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        sky->Draw(nullptr);
        GLint last = 0;
        sky->BindLastFace();
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &last);
        ASSERT_NE(0, last);
        GLint min = 0, mag = 0, wrapS = 0, wrapT = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
        const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
        EXPECT_EQ(filter, min) << "nearest " << nearest;
        EXPECT_EQ(filter, mag) << "nearest " << nearest;
        EXPECT_EQ(GL_CLAMP_TO_EDGE, wrapS) << "nearest " << nearest;
        EXPECT_EQ(GL_CLAMP_TO_EDGE, wrapT) << "nearest " << nearest;
        CSkybox::SetNearestFaces(before);
    }
}

TEST(Skybox, FacesEncloseTheFieldWith150ToSpare)
{
    testing_gl::EnsureContext();
    CSkybox* sky = nullptr;
    {
        ScopedGameFolder folder;  // no pictures: untextured faces
        sky = new CSkybox;
    }
    const auto polygons = CapturePolygons([&] { sky->Draw(nullptr); }, 2000.0f);
    // Every corner lies on the box from -150 to 1174 in x and z, 0 to 500 in y.
    const PolygonBounds box = BoundsOf(polygons);
    EXPECT_GE(polygons.size(), 6u);
    // The field runs from 0 to 1024 in x and z; 150 more on each side gives -150 and 1174.
    EXPECT_NEAR(-150.0f, box.low.x, 0.1f);
    EXPECT_NEAR(1174.0f, box.high.x, 0.1f);
    EXPECT_NEAR(0.0f, box.low.y, 0.1f);
    EXPECT_NEAR(500.0f, box.high.y, 0.1f);
    EXPECT_NEAR(-150.0f, box.low.z, 0.1f);
    EXPECT_NEAR(1174.0f, box.high.z, 0.1f);
    delete sky;
}

TEST(Skybox, ReleasesItsFaceTexturesWhenDestroyed)
{
    testing_gl::EnsureContext();
    std::unique_ptr<CSkybox> sky;
    {
        ScopedGameFolder folder;  // no pictures: the faces' names are made all the same
        sky = std::make_unique<CSkybox>();
    }
    sky->BindLastFace();
    GLint bottom = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bottom);
    ASSERT_TRUE(glIsTexture(bottom));
    sky.reset();
    EXPECT_FALSE(glIsTexture(bottom));
}

// --- spheres ----------------------------------------------------------------

class SphereTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Start at the low end, rising by 0.005 per Animate call.
        CSphere::spherePulse = 0.0f;
        CSphere::spherePulseStep = 0.005f;
    }
};

TEST_F(SphereTest, ElevenSpheresPulseFromZeroToOneInNineteenFramesAndBack)
{
    CObject root;
    for (int i = 0; i < 11; ++i) {
        (new CSphere)->AttachTo(&root);
    }
    int framesUp = 0;
    // The limit of 100 frames ends the loop if the pulse never turns.
    while (CSphere::spherePulseStep > 0.0f && framesUp < 100) {
        AnimateTree(&root, 0.033f);
        ++framesUp;
    }
    // After 18 frames 198 steps have brought the pulse to 0.99; the turn comes a few steps into
    // the 19th. The rest of that frame already leads down, to about 0.96, so the way back needs
    // some 192 steps, or 18 frames, with one more allowed for rounding.
    EXPECT_EQ(19, framesUp);  // 11 x 0.005 a frame
    EXPECT_LE(CSphere::spherePulse, 1.0f);
    int framesDown = 0;
    while (CSphere::spherePulseStep < 0.0f && framesDown < 100) {
        AnimateTree(&root, 0.033f);
        ++framesDown;
    }
    EXPECT_GE(framesDown, 18);
    EXPECT_LE(framesDown, 19);
    EXPECT_GE(CSphere::spherePulse, 0.0f);
}

TEST_F(SphereTest, PulseLandingExactlyOnAnEndTurnsOnTheNextStep)
{
    CSphere sphere;
    // Quarters are exact in binary, so the pulse lands on 1 and 0 without rounding and can be
    // compared exactly.
    CSphere::spherePulse = 0.75f;
    CSphere::spherePulseStep = 0.25f;
    // The step is applied per call and not scaled by time, so a zero time still moves the pulse
    // from 0.75 to 1.
    sphere.Animate(0.0f);
    EXPECT_EQ(1.0f, CSphere::spherePulse);
    EXPECT_EQ(0.25f, CSphere::spherePulseStep);  // not turned yet
    // Another step would give 1.25, beyond the end: the step changes sign and the pulse stays
    // where it is for this call. The same happens at 0 below.
    sphere.Animate(0.0f);
    EXPECT_EQ(1.0f, CSphere::spherePulse);
    EXPECT_EQ(-0.25f, CSphere::spherePulseStep);
    CSphere::spherePulse = 0.25f;
    sphere.Animate(0.0f);
    EXPECT_EQ(0.0f, CSphere::spherePulse);
    EXPECT_EQ(-0.25f, CSphere::spherePulseStep);
    sphere.Animate(0.0f);
    EXPECT_EQ(0.0f, CSphere::spherePulse);
    EXPECT_EQ(0.25f, CSphere::spherePulseStep);
    EXPECT_EQ(5.0f, sphere.radius);
}

TEST_F(SphereTest, DrawsASphereOfItsSizeStandingOnItsPositionInThePulseColour)
{
    testing_gl::EnsureContext();
    CSphere sphere;
    sphere.SetSize(4.0f);
    sphere.position = Vector3(300.0f, 120.0f, 450.0f);
    CSphere::spherePulse = 0.25f;
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_COLOR_MATERIAL);

    const auto polygons = CapturePolygons([&] { sphere.Draw(nullptr); }, 1000.0f);
    ASSERT_GT(polygons.size(), 200u);  // 16 slices x 16 stacks
    // The size 4 acts as the radius, while the centre is raised by only 2. The sphere therefore
    // reaches from 118 to 126 and dips 2 below its position.
    const Vector3 centre(300.0f, 122.0f, 450.0f);  // half its size above the ground
    float lowest = 1e9f, highest = -1e9f;
    for (const auto& polygon : polygons) {
        for (const Vector3& v : polygon) {
            const Vector3 d = v - centre;
            EXPECT_NEAR(4.0f, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 0.05f);
            lowest = std::min(lowest, v.y);
            highest = std::max(highest, v.y);
        }
    }
    EXPECT_NEAR(118.0f, lowest, 0.05f);
    EXPECT_NEAR(126.0f, highest, 0.05f);

    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    // Red and alpha equal the pulse, blue is 1 minus the pulse and green stays 0, so 0.25 gives
    // (0.25, 0, 0.75, 0.25).
    EXPECT_FLOAT_EQ(0.25f, color[0]);
    EXPECT_FLOAT_EQ(0.0f, color[1]);
    EXPECT_FLOAT_EQ(0.75f, color[2]);
    EXPECT_FLOAT_EQ(0.25f, color[3]);
    // Blending stays on for the next sphere; colour material goes off, culling on.
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    glDisable(GL_BLEND);
}

}  // namespace
