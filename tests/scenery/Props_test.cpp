#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

#include "testsupport/Feedback.h"
#include "testsupport/SceneView.h"
#include "testsupport/QuietMessageBoxes.h"
#include "testsupport/GLTestContext.h"
#include "core/CCamera.h"
#include "core/Toggles.h"
#include "core/CObject.h"
#include "core/TreePasses.h"
#include "scenery/CAltar.h"
#include "scenery/CBorder.h"
#include "scenery/CFir.h"
#include "core/CPlane.h"
#include "scenery/CPool.h"
#include "resources/CPictureOutline.h"

namespace {

// --- planes and the border --------------------------------------------------

TEST(Plane, ThroughThreePointsWithItsNormalAndDistance)
{
    // The order of the points decides which way the normal faces. Here (0, 0, 1024) x (0, 10,
    // 1024) = (-10240, 0, 0), which normalizes to -x; swapping the last two points would turn it
    // to +x.
    const CPlane plane(Vector3(0, 0, 0), Vector3(0, 0, 1024), Vector3(0, 10, 1024));
    EXPECT_FLOAT_EQ(-1.0f, plane.normal.x);
    EXPECT_NEAR(0.0f, plane.normal.y, 1e-6f);
    EXPECT_NEAR(0.0f, plane.normal.z, 1e-6f);
    EXPECT_DOUBLE_EQ(0.0, plane.distance);
    EXPECT_NEAR(-5.0, plane.SignedDistance(Vector3(5, 0, 5)), 1e-5);  // inside the field

    // An oblique plane: x + y = 2 through (2, 0, 0), (0, 2, 0), (0, 2, 1).
    const CPlane oblique(Vector3(2, 0, 0), Vector3(0, 2, 0), Vector3(0, 2, 1));
    const float s = std::sqrt(0.5f);
    // Only the line of the normal matters here, not its sense, hence the absolute values. The
    // point (1, 1, 7) below satisfies x + y = 2, and its z is free because the plane runs parallel
    // to the z axis.
    EXPECT_NEAR(s, std::fabs(oblique.normal.x), 1e-6f);
    EXPECT_NEAR(s, std::fabs(oblique.normal.y), 1e-6f);
    EXPECT_NEAR(0.0, oblique.SignedDistance(Vector3(1, 1, 7)), 1e-5);
}

TEST(Border, FourPlanesFacingOutOfTheField)
{
    const CBorder border;
    struct Expected {
        float nx, nz;
        double distance;
    };
    // A point p lies on a plane when normal * p + distance is 0, so the side x = 1024 with normal
    // +x has distance -1024. The field's middle (512, 0, 512) then gives 512 - 1024 = -512:
    // negative means inside.
    const Expected expected[4] = {{-1, 0, 0}, {1, 0, -1024}, {0, 1, -1024}, {0, -1, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(expected[i].nx, border.planes[i].normal.x, 1e-6f) << "plane " << i;
        EXPECT_NEAR(0.0f, border.planes[i].normal.y, 1e-6f) << "plane " << i;
        EXPECT_NEAR(expected[i].nz, border.planes[i].normal.z, 1e-6f) << "plane " << i;
        EXPECT_NEAR(expected[i].distance, border.planes[i].distance, 1e-3) << "plane " << i;
        EXPECT_LT(border.planes[i].SignedDistance(Vector3(512, 0, 512)), 0.0) << "plane " << i;
    }
    EXPECT_GE(border.planes[1].SignedDistance(Vector3(1024, 0, 10)), -1e-3);  // on the edge
    EXPECT_FALSE(border.hasPlane);
    EXPECT_EQ(Vector3(), border.position);
    EXPECT_EQ(Vector3(1024, 0, 1024), border.corners[2]);
}

// --- firs -------------------------------------------------------------------

// Lines along which the fir's quads stand, as angles in the x-z plane from 0
// to 180 degrees, read from the quads' bottom corners; and how far those
// corners lie from the trunk.
struct Fan {
    // One entry per distinct line, whereas reach gets one entry per bottom corner, repeats
    // included.
    std::vector<float> angles;
    std::vector<float> reach;
};

Fan ReadFan(const std::vector<std::vector<Vector3>>& polygons, const Vector3& foot)
{
    Fan fan;
    for (const auto& polygon : polygons) {
        for (const Vector3& v : polygon) {
            // Corners more than 0.05 from the foot's height are the quads' upper ones and say
            // nothing new about the lines.
            if (std::fabs(v.y - foot.y) > 0.05f) continue;
            const float dx = v.x - foot.x, dz = v.z - foot.z;
            fan.reach.push_back(std::sqrt(dx * dx + dz * dz));
            float angle = std::atan2(dz, dx) * 57.29578f;
            // Folds opposite directions onto one line: a quad's two bottom corners at 18 and -162
            // degrees both become 18. Adding 360 first keeps the argument of fmod positive, as
            // atan2 can return down to -180.
            angle = std::fmod(angle + 360.0f, 180.0f);
            bool known = false;
            for (float a : fan.angles) {
                const float diff = std::fabs(a - angle);
                // Angles wrap at 180, so 0.1 and 179.9 are the same line although they differ by
                // 179.8.
                known = known || diff < 0.5f || diff > 179.5f;
            }
            if (!known) fan.angles.push_back(angle);
        }
    }
    return fan;
}

TEST(Fir, PlanesFallWithTheDistanceToTheCamera)
{
    testing_gl::EnsureContext();
    CFir fir;
    fir.SetSize(40.0f);
    fir.texture = 0;
    fir.position = Vector3(300.0f, 52.5f, 400.0f);
    const Vector3 foot(300.0f, 50.0f, 400.0f);  // 2.5 below the position

    struct Case {
        float distance;
        size_t planes;
    };
    // The pairs 149/151 and 299/151's neighbour 450 bracket the steps: five planes give way to
    // four between 149 and 151, four to two between 299 and 450, and two to one between 450 and
    // 620.
    const Case cases[] = {{100, 5}, {149, 5}, {151, 4}, {299, 4}, {450, 2}, {620, 1}, {950, 1}};
    for (const Case& c : cases) {
        CCamera camera;
        camera.yaw = 30.0f;
        // (0.6, 0.8) has length 1, so the camera stands exactly c.distance away, level with the
        // fir's position.
        camera.position = fir.position + Vector3(c.distance * 0.6f, 0.0f, c.distance * 0.8f);
        const auto polygons = CapturePolygons([&] { fir.Draw(&camera); }, 1000.0f);
        const Fan fan = ReadFan(polygons, foot);
        // Must be an ASSERT: the single-plane case below reads angles[0], which does not exist if
        // no bottom corner was found.
        ASSERT_EQ(c.planes, fan.angles.size()) << "at " << c.distance;
        for (float r : fan.reach) {
            EXPECT_NEAR(10.0f, r, 0.05f) << "quads are a quarter of the height to each side";
        }
        if (c.planes == 5) {
            // 36 degrees apart: 18, 54, 90, 126, 162.
            for (float a : fan.angles) {
                // Distance to the nearest multiple of 36 degrees from 18. A slightly low angle
                // such as 17.95 gives 35.95, which is why the smaller of offset and 36 - offset is
                // compared.
                const float offset = std::fmod(a - 18.0f + 360.0f, 36.0f);
                EXPECT_LT(std::min(offset, 36.0f - offset), 0.1f) << a;
            }
        }
        if (c.planes == 1) {
            // Square to the camera's view along (-sin yaw, cos yaw).
            const float a = fan.angles[0] / 57.29578f;
            const float yaw = camera.yaw / 57.29578f;
            // The dot product of the quad's line (cos a, sin a) and the view direction is 0 when
            // they are perpendicular. With yaw 30 the quad lies at 30 degrees: -0.866 * 0.5 + 0.5
            // * 0.866 = 0.
            EXPECT_NEAR(0.0f, std::cos(a) * -std::sin(yaw) + std::sin(a) * std::cos(yaw), 1e-3f);
        }
    }
}

TEST(Fir, DoubleVisionOfTheRootDrawsASecondTreeBeside)
{
    testing_gl::EnsureContext();
    CObject root;
    CFir* fir = new CFir;
    fir->AttachTo(&root);
    fir->SetSize(40.0f);
    fir->position = Vector3(300.0f, 52.5f, 400.0f);
    CCamera camera;
    camera.yaw = 0.0f;
    camera.position = fir->position + Vector3(0, 0, 700);  // one quad, facing along z

    const auto single = CapturePolygons([&] { fir->Draw(&camera); }, 1000.0f);
    // Set on the root alone. The fir takes the flag over while it draws, which the check of its
    // own doubleVision below confirms.
    root.doubleVision = true;
    const auto doubled = CapturePolygons([&] { fir->Draw(&camera); }, 1000.0f);
    EXPECT_TRUE(fir->doubleVision);
    EXPECT_EQ(2 * single.size(), doubled.size());
    const auto highestX = [](const std::vector<std::vector<Vector3>>& polygons) {
        float highest = -1e9f;
        for (const auto& polygon : polygons) {
            for (const Vector3& v : polygon) highest = std::max(highest, v.x);
        }
        return highest;
    };
    // The first quad spans 290 to 310. The copy is shifted 30 from where the
    // first billboard left the matrix, 10 left of the trunk: it spans 310 to 330.
    EXPECT_NEAR(310.0f, highestX(single), 0.1f);
    EXPECT_NEAR(330.0f, highestX(doubled), 0.1f);
}

// Twice the area of a polygon in the x-y plane of its own quad: the firs'
// quads stand upright, so what is left of x and z after the fan's turn.
float SpannedArea(const std::vector<std::vector<Vector3>>& polygons)
{
    float area = 0.0f;
    for (const auto& polygon : polygons) {
        for (size_t i = 1; i + 1 < polygon.size(); ++i) {
            const Vector3 u = polygon[i] - polygon[0], v = polygon[i + 1] - polygon[0];
            const Vector3 n(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
            area += std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        }
    }
    return area;
}

// A fir is drawn only where its picture passes the alpha test: the picture
// is the one its whole quads give, but for single pixels along its edge,
// near (five planes) and further off (three), for far less of the quads' area.
TEST(Fir, DrawnOnlyWhereItsPictureShowsLooksAsItsWholeQuads)
{
    testing_gl::EnsureContext();
    // A lopsided tree: a crown leaning to one side of the picture over a
    // trunk off its middle, in colours that change across it, soft-edged.
    constexpr int kWide = 64, kHigh = 128;
    std::vector<uint8_t> pixels(size_t(kWide) * kHigh * 4);
    for (int row = 0; row < kHigh; ++row) {
        for (int column = 0; column < kWide; ++column) {
            uint8_t* p = &pixels[(size_t(row) * kWide + column) * 4];
            const float crown = std::hypot((column - 20.0f - row * 0.15f) / 18.0f, (row - 80.0f) / 30.0f);
            const bool trunk = column > 14 && column < 22 && row > 2 && row < 60;
            const float opacity = trunk ? 1.0f : std::clamp((1.2f - crown) * 3.0f, 0.0f, 1.0f);
            p[0] = uint8_t(column * 4), p[1] = uint8_t(120 + row), p[2] = uint8_t(255 - column * 4);
            p[3] = uint8_t(opacity * 255.0f);
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWide, kHigh, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const CPictureOutline outline(pixels.data(), kWide, kHigh, 4, int(CFir::kAlphaCut * 255.0f));
    CFir fir;
    fir.SetSize(40.0f);
    fir.position = Vector3(0.0f, 0.0f, 0.0f);
    for (float distance : {60.0f, 300.0f}) {
        CCamera camera;
        camera.yaw = 20.0f;
        camera.position = Vector3(-distance * std::sin(0.35f), 20.0f, -distance * std::cos(0.35f));
        const auto photograph = [&](const CPictureOutline& shown) {
            fir.SetPicture(texture, shown);
            StartPerspectiveView(0.3f, 2000, camera.position, Vector3(0, 20, 0));
            glDisable(GL_LIGHTING);
            glEnable(GL_DEPTH_TEST);
            glPushMatrix();
            fir.Draw(&camera);
            glPopMatrix();
            return testing_gl::ReadPixels(0, 0, 800, 600);
        };
        const std::vector<uint8_t> whole = photograph(CPictureOutline());
        const std::vector<uint8_t> outlined = photograph(outline);
        int tree = 0, differing = 0;
        for (size_t i = 0; i < whole.size(); i += 4) {
            tree += whole[i + 1] != whole[i];  // the grey background has equal channels
            differing += whole[i] != outlined[i] || whole[i + 1] != outlined[i + 1] || whole[i + 2] != outlined[i + 2];
        }
        EXPECT_GT(tree, 100) << "at " << distance << ": the tree is in view";
        // The outline's triangles interpolate the picture's coordinates from
        // other corners than the quad's: a fragment whose alpha lies within
        // rounding of the cut may fall the other way, single pixels along the
        // tree's edge.
        EXPECT_LE(differing, tree / 50) << "at " << distance << ", of " << tree;

        fir.SetPicture(texture, CPictureOutline());
        const float wholeArea = SpannedArea(CapturePolygons([&] { fir.Draw(&camera); }, 1000.0f));
        fir.SetPicture(texture, outline);
        const float outlinedArea = SpannedArea(CapturePolygons([&] { fir.Draw(&camera); }, 1000.0f));
        EXPECT_LT(outlinedArea, 0.75f * wholeArea) << "at " << distance;
    }

    // Far off, one quad turned to the camera: the picture stands as the plain
    // quad shows it, its first column at the quad's left edge.
    fir.SetSize(200.0f);
    fir.SetPicture(texture, outline);
    CCamera camera;
    camera.yaw = 0.0f;
    camera.position = Vector3(0.0f, 100.0f, -700.0f);
    const auto view = [&](const std::function<void()>& draw) {
        StartPerspectiveView(0.3f, 2000, camera.position, Vector3(0, 100, 0));
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glPushMatrix();
        draw();
        glPopMatrix();
        return testing_gl::ReadPixels(0, 0, 800, 600);
    };
    const std::vector<uint8_t> drawn = view([&] { fir.Draw(&camera); });
    const std::vector<uint8_t> plain = view([&] {
        glTranslatef(0.0f, -2.5f, 0.0f);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, CFir::kAlphaCut);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTranslatef(-50.0f, 0.0f, 0.0f);
        glBegin(GL_QUADS);
        glTexCoord2f(1, 1), glVertex3f(0, 200, 0);
        glTexCoord2f(0, 1), glVertex3f(100, 200, 0);
        glTexCoord2f(0, 0), glVertex3f(100, 0, 0);
        glTexCoord2f(1, 0), glVertex3f(0, 0, 0);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_ALPHA_TEST);
    });
    int tree = 0, differing = 0;
    for (size_t i = 0; i < plain.size(); i += 4) {
        tree += plain[i + 1] != plain[i];
        differing += plain[i] != drawn[i] || plain[i + 1] != drawn[i + 1] || plain[i + 2] != drawn[i + 2];
    }
    EXPECT_GT(tree, 1000) << "far off: the tree is in view";
    EXPECT_LE(differing, tree / 50) << "far off, of " << tree;
    glDeleteTextures(1, &texture);
}

TEST(Fir, LeavesTexturingAlphaTestBlendingAndCullingOff)
{
    testing_gl::EnsureContext();
    CFir fir;
    fir.SetSize(50.0f);
    CCamera camera;
    camera.position = Vector3(0, 0, 50);
    // Both are switched on first, so that finding them off afterwards proves that Draw disabled
    // them.
    glEnable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    fir.Draw(&camera);
    glPopMatrix();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    // Draw leaves its own blend function behind as well; the last line of the test sets the usual
    // alpha blending so that later drawing does not inherit it.
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(GL_DST_ALPHA, src);
    EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, dst);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// --- pool and altar ---------------------------------------------------------

// Draws one object under a fixed view of the pool and altar corner of the field.
std::vector<uint8_t> Picture(CObject& object)
{
    // Each picture starts from the same view, depth test and light, so two pictures can differ
    // only through the object or through state set outside this function.
    StartPerspectiveView(0.2f, 2000.0, Vector3(150, 260, 20), Vector3(150, 140, 100));
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    DrawTree(&object, nullptr);
    glFinish();
    return testing_gl::ReadPixels(0, 0, 800, 600);
}

size_t Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    size_t count = 0;
    // Steps through four bytes per pixel and adds 1 when red, green or blue differs; alpha is
    // ignored. Both pictures must have the same size, because only the length of a bounds the
    // loop.
    for (size_t i = 0; i < a.size(); i += 4) count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return count;
}

void ExpectSamePictureWithAndWithoutLists(CObject& object)
{
    const bool previous = GetDisplayLists();
    glDisable(GL_BLEND);
    // An object without content gives the bare background. Comparing against it at the end keeps
    // two equally empty pictures from passing as a match.
    CObject nothing;
    const auto empty = Picture(nothing);
    SetDisplayLists(true);
    // The first frame starts from other state (the current normal, the
    // texture that parameters reach before the object binds its own).
    Picture(object);
    const auto withLists = Picture(object);
    SetDisplayLists(false);
    const auto direct = Picture(object);
    // The toggle is global, so the caller's setting is put back before the checks.
    SetDisplayLists(previous);
    EXPECT_EQ(0u, Differing(withLists, direct));
    EXPECT_GT(Differing(empty, direct), 2000u) << "the object is in view";
}

TEST(Pool, DrawsTheSameWithDisplayListsOnAndOff)
{
    testing_gl::EnsureContext();
    CPool pool;
    pool.position = Vector3(69.0f, 148.5f, 75.0f);
    EXPECT_FALSE(pool.listBuilt);
    ExpectSamePictureWithAndWithoutLists(pool);
    EXPECT_TRUE(pool.listBuilt);
    EXPECT_TRUE(glIsList(3));
}

TEST(Pool, ListIsCompiledOnTheFirstDrawEvenWithListsOff)
{
    testing_gl::EnsureContext();
    // List 3 may be left over from another pool's test; without deleting it the final check could
    // pass although this pool compiled nothing. Deleting an unused list name is harmless in
    // OpenGL.
    glDeleteLists(3, 1);
    const bool previous = GetDisplayLists();
    SetDisplayLists(false);
    CPool pool;
    glPushMatrix();
    pool.Draw(nullptr);
    glPopMatrix();
    SetDisplayLists(previous);
    EXPECT_TRUE(glIsList(3));
}

TEST(Pool, BasinSpans64By80And20DeepWithItsRim)
{
    testing_gl::EnsureContext();
    CPool pool;
    pool.position = Vector3(69.0f, 148.5f, 75.0f);
    const auto polygons = CapturePolygons([&] { pool.Draw(nullptr); }, 500.0f);
    const PolygonBounds box = BoundsOf(polygons);
    // The rim reaches outwards by a tenth of the basin's size: 6.4 for 64 along x and 8 for 80
    // along z. The whole pool thus spans x 62.6 to 139.4 and z 67 to 163, and hangs from its
    // position down to y 128.5.
    EXPECT_NEAR(69.0f - 6.4f, box.low.x, 0.05f);
    EXPECT_NEAR(69.0f + 64.0f + 6.4f, box.high.x, 0.05f);
    EXPECT_NEAR(148.5f - 20.0f, box.low.y, 0.05f);
    EXPECT_NEAR(148.5f, box.high.y, 0.05f);
    EXPECT_NEAR(75.0f - 8.0f, box.low.z, 0.05f);
    EXPECT_NEAR(75.0f + 80.0f + 8.0f, box.high.z, 0.05f);
    // Texturing and colour material stay on after the pool.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
}

// The altar's stone, as opposed to its light and the store's edge: near its
// axis and no higher than its ring.
bool OfTheStone(const std::vector<Vector3>& polygon)
{
    return std::all_of(polygon.begin(), polygon.end(), [](const Vector3& v) {
        return std::hypot(v.x - 220.0f, v.z - 100.0f) < 16.0f && v.y < 146.0f;
    });
}

// The column of light: all that stands above the altar's ring.
bool HigherThanTheAltar(const std::vector<Vector3>& polygon)
{
    return std::any_of(polygon.begin(), polygon.end(), [](const Vector3& v) { return v.y > 150.0f; });
}

TEST(Altar, DrawsTheSameWithDisplayListsOnAndOff)
{
    testing_gl::EnsureContext();
    CAltar altar;
    altar.position = Vector3(220.0f, 140.0f, 100.0f);
    EXPECT_EQ(5.0f, altar.radius);
    ExpectSamePictureWithAndWithoutLists(altar);
}

TEST(Altar, TableOnAPedestalWithARingAndTheStateRestored)
{
    testing_gl::EnsureContext();
    CAltar altar;
    altar.position = Vector3(220.0f, 140.0f, 100.0f);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    const auto polygons = CapturePolygons([&] { altar.Draw(nullptr); }, 500.0f);
    float lowY = 1e9f, highY = -1e9f, widest = 0.0f;
    for (const auto& polygon : polygons) {
        if (!OfTheStone(polygon)) continue;
        for (const Vector3& v : polygon) {
            lowY = std::min(lowY, v.y), highY = std::max(highY, v.y);
            widest = std::max(widest, std::hypot(v.x - 220.0f, v.z - 100.0f));
        }
    }
    EXPECT_NEAR(144.0f - 15.0f, lowY, 0.05f);  // the pedestal 15 below the top at y + 4
    EXPECT_NEAR(144.0f + 1.2f, highY, 0.05f);  // the ring's upper edge
    EXPECT_NEAR(15.0f, widest, 0.05f);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
}

TEST(Altar, AColumnOfLightStandsOnItsTableTurnedToTheEye)
{
    testing_gl::EnsureContext();
    CAltar altar;
    altar.position = Vector3(220.0f, 140.0f, 100.0f);
    // The eye east of the altar, then north of it: the column spans z, then x.
    const struct {
        Vector3 eye;
        bool acrossZ;
    } views[] = {{{620.0f, 150.0f, 100.0f}, true}, {{220.0f, 150.0f, 500.0f}, false}};
    for (const auto& view : views) {
        SCOPED_TRACE(view.acrossZ ? "eye east" : "eye north");
        CCamera camera;
        camera.position = view.eye;
        const auto polygons = CapturePolygons([&] { altar.Draw(&camera); }, 500.0f);
        std::vector<std::vector<Vector3>> light;
        std::copy_if(polygons.begin(), polygons.end(), std::back_inserter(light), HigherThanTheAltar);
        ASSERT_FALSE(light.empty()) << "no column";
        const PolygonBounds column = BoundsOf(light);
        EXPECT_NEAR(144.0f, column.low.y, 0.05f);  // on the table top
        EXPECT_NEAR(144.0f + 220.0f, column.high.y, 0.05f);
        const float across = view.acrossZ ? column.high.z - column.low.z : column.high.x - column.low.x;
        const float along = view.acrossZ ? column.high.x - column.low.x : column.high.z - column.low.z;
        EXPECT_NEAR(28.0f, across, 0.05f);
        EXPECT_NEAR(0.0f, along, 0.05f);
    }
    // Light only: the altar still touches as it did.
    EXPECT_EQ(5.0f, altar.radius);
}

TEST(Altar, ItsLightIsGoldenAndFadesUpwardsAndToItsSides)
{
    testing_gl::EnsureContext();
    CAltar altar;
    altar.position = Vector3(220.0f, 140.0f, 100.0f);
    CCamera camera;
    camera.position = Vector3(220.0f, 250.0f, -250.0f);
    StartPerspectiveView(0.2f, 2000.0, camera.position, Vector3(220.0f, 250.0f, 100.0f));
    glEnable(GL_DEPTH_TEST);
    altar.Draw(&camera);
    glFinish();
    const auto pixels = testing_gl::ReadPixels(0, 0, 800, 600);
    // The pixel where a point of the altar's vertical plane z = 100 shows.
    const auto at = [&](float x, float y) {
        GLdouble model[16], projection[16], wx, wy, wz;
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        gluProject(x, y, 100.0, model, projection, viewport, &wx, &wy, &wz);
        const uint8_t* p = &pixels[(size_t(wy) * 800 + size_t(wx)) * 4];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const int background = int(0.2f * 255.0f + 0.5f);
    const auto low = at(220.0f, 160.0f), high = at(220.0f, 330.0f), side = at(220.0f + 13.5f, 160.0f);
    EXPECT_GT(low[0], low[2] + 40) << "golden";
    EXPECT_GT(low[0], high[0] + 20) << "fading upwards";
    EXPECT_GT(high[0], background) << "still there higher up";
    EXPECT_LT(side[0], background + 10) << "fading to its sides";
    EXPECT_EQ(background, at(220.0f + 20.0f, 160.0f)[0]) << "nothing beside it";
}

TEST(Altar, TheStoreEdgeLiesAlongTheCornerTheEyeMayNotEnter)
{
    testing_gl::EnsureContext();
    CAltar altar;
    altar.position = Vector3(220.0f, 140.0f, 100.0f);
    CCamera camera;
    camera.position = Vector3(170.0f, 150.0f, 60.0f);
    const auto polygons = CapturePolygons([&] { altar.Draw(&camera); }, 500.0f);
    int alongX = 0, alongZ = 0;
    for (const auto& polygon : polygons) {
        if (OfTheStone(polygon) || HigherThanTheAltar(polygon)) continue;
        const PolygonBounds box = BoundsOf({polygon});
        // A little inside the corner x < 160, z < 180, 5 high over the ground.
        if (box.high.x - box.low.x < 0.01f) {
            ++alongZ;
            EXPECT_NEAR(159.0f, box.low.x, 0.05f);
            EXPECT_GE(box.low.z, -0.05f);
            EXPECT_LE(box.high.z, 179.05f);
        } else {
            ++alongX;
            EXPECT_NEAR(179.0f, box.low.z, 0.05f);
            EXPECT_NEAR(179.0f, box.high.z, 0.05f);
            EXPECT_GE(box.low.x, -0.05f);
            EXPECT_LE(box.high.x, 159.05f);
        }
        EXPECT_NEAR(5.0f, box.high.y - box.low.y, 0.05f);
    }
    EXPECT_GT(alongZ, 10);
    EXPECT_GT(alongX, 10);
}

}  // namespace
