#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CCamera.h"
#include "core/CFrustum.h"
#include "core/CObject.h"
#include "resources/C3DSModel.h"
#include "scenery/CAltar.h"
#include "scenery/CFir.h"
#include "scenery/CPool.h"
#include "scenery/CSphere.h"
#include "testsupport/Feedback.h"
#include "testsupport/GLTestContext.h"

// The scenery leaves out what lies wholly outside the view, and only that:
// each object is looked at from many directions across an edge of the view,
// once with a sliver of what it draws inside the edge (it must be drawn), once
// wholly beyond it (it must hand GL nothing).
namespace {

// How far the sliver reaches into the view, in the object's units.
constexpr float kSliver = 0.5f;
// The view's scale: one unit of the object is this many thousandths of the
// view, so that the whole object fits across the other axes.
constexpr float kUnitsAcross = 1000.0f;
constexpr int kDirections = 400;

struct Placed {
    std::string what;
    std::function<void()> draw;
};

// Every corner the object draws, in the coordinates the draw starts from.
std::vector<Vector3> DrawnCorners(const Placed& object)
{
    const bool culling = CFrustum::SetViewCulling(false);
    const auto polygons = CapturePolygons(object.draw, 300.0f);
    CFrustum::SetViewCulling(culling);
    std::vector<Vector3> corners;
    for (const auto& polygon : polygons) corners.insert(corners.end(), polygon.begin(), polygon.end());
    return corners;
}

float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

Vector3 Unit(const Vector3& v) { return v * (1.0f / std::sqrt(Dot(v, v))); }

// Identity projection; the modelview puts the view's right edge (x = 1) at
// along-direction distance edge, the outside beyond it: a corner further
// along direction than edge lies inside the view.
void LookAcrossTheRightEdge(const Vector3& direction, float edge)
{
    const Vector3 side = Unit(Cross(direction, std::fabs(direction.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0)));
    const Vector3 up = Cross(direction, side);
    const float s = 1.0f / kUnitsAcross;
    const GLfloat m[16] = {-direction.x * s, side.x * s, up.x * s, 0,  //
                           -direction.y * s, side.y * s, up.y * s, 0,  //
                           -direction.z * s, side.z * s, up.z * s, 0,  //
                           1.0f + edge * s,  0,          0,        1};
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(m);
}

// Spread evenly over the sphere of directions.
std::vector<Vector3> Directions()
{
    std::vector<Vector3> directions;
    const float golden = 3.14159265f * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < kDirections; ++i) {
        const float y = 1.0f - 2.0f * (float(i) + 0.5f) / float(kDirections);
        const float r = std::sqrt(1.0f - y * y);
        directions.emplace_back(r * std::cos(golden * float(i)), y, r * std::sin(golden * float(i)));
    }
    return directions;
}

void ExpectLeftOutOnlyWhollyOutside(const Placed& object)
{
    testing_gl::EnsureContext();
    glDisable(GL_CULL_FACE);
    const std::vector<Vector3> corners = DrawnCorners(object);
    ASSERT_FALSE(corners.empty()) << object.what;
    const PolygonBounds box = BoundsOf({corners});
    const Vector3 extent = box.high - box.low;
    const float across = std::sqrt(Dot(extent, extent));
    int missed = 0;
    int leaked = 0;
    for (const Vector3& direction : Directions()) {
        float farthest = -1e30f;
        for (const Vector3& c : corners) farthest = std::max(farthest, Dot(c, direction));
        glPushMatrix();
        LookAcrossTheRightEdge(direction, farthest - kSliver);
        if (testing_gl::PrimitivesSubmitted(object.draw) == 0) ++missed;
        // Beyond by more than the object's size: its sphere is out too.
        LookAcrossTheRightEdge(direction, farthest + across + 1.0f);
        if (testing_gl::PrimitivesSubmitted(object.draw) != 0) ++leaked;
        glPopMatrix();
    }
    EXPECT_EQ(0, missed) << object.what << ": directions where a sliver in view was left out";
    EXPECT_EQ(0, leaked) << object.what << ": directions where it was wholly outside and still submitted";
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

TEST(ViewCulling, FirsNearAndFarAndSeenDouble)
{
    struct Case {
        const char* what;
        float distance;  // from the camera: 5 quads fanned near, 1 turned far
        bool doubleVision;
    };
    const Case kCases[] = {
        {"near fir", 100, false},
        {"far fir", 700, false},
        {"near fir seen double", 100, true},
        {"far fir seen double", 700, true},
    };
    for (const Case& c : kCases) {
        CObject root;
        CFir* fir = new CFir;
        fir->AttachTo(&root);
        fir->SetSize(60.0f);
        fir->position = Vector3(3.0f, 2.5f, -4.0f);
        root.doubleVision = c.doubleVision;
        CCamera camera;
        camera.yaw = 30.0f;
        camera.position = fir->position + Vector3(c.distance * 0.6f, 0.0f, c.distance * 0.8f);
        ExpectLeftOutOnlyWhollyOutside({c.what, [&] {
                                            glPushMatrix();
                                            fir->Draw(&camera);
                                            glPopMatrix();
                                        }});
    }
}

TEST(ViewCulling, SpherePoolAndAltar)
{
    testing_gl::EnsureContext();  // the pool and the altar load their pictures
    CSphere sphere;
    sphere.SetSize(4.0f);
    sphere.position = Vector3(2.0f, -1.0f, 3.0f);
    CPool pool;
    pool.position = Vector3(-30.0f, 10.0f, -40.0f);
    CAltar altar;
    altar.position = Vector3(1.0f, -3.0f, 2.0f);
    const Placed kObjects[] = {
        {"sphere", [&] { glPushMatrix(); sphere.Draw(nullptr); glPopMatrix(); }},
        {"pool", [&] { glPushMatrix(); pool.Draw(nullptr); glPopMatrix(); }},
        {"altar", [&] { glPushMatrix(); altar.Draw(nullptr); glPopMatrix(); }},
    };
    for (const Placed& object : kObjects) ExpectLeftOutOnlyWhollyOutside(object);
}

// A lopsided mesh: a long thin triangle, a small one far from it, and a
// triangle naming a corner beyond the record, which draws nothing and must not
// stretch the sphere.
TEST(ViewCulling, ModelOfAMesh)
{
    auto mesh = std::make_unique<Mesh3DS>();
    const float vertices[][3] = {{-20, 0, 0}, {20, 1, 0}, {20, 0, 3}, {5, 8, 30}, {6, 8, 30}, {5, 9, 31}};
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 3; ++k) mesh->vertices[i][k] = vertices[i][k];
    mesh->vertices[7][0] = 500.0f;
    mesh->numVertices = 8;
    const int32_t polygons[][3] = {{0, 1, 2}, {3, 4, 5}, {7, 9000, 1}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) mesh->polygons[i][k] = polygons[i][k];
    mesh->numPolygons = 3;
    C3DSModel model(mesh.get());
    model.position = Vector3(4.0f, -2.0f, 1.0f);
    ExpectLeftOutOnlyWhollyOutside({"model", [&] {
                                        glPushMatrix();
                                        model.Draw(nullptr);
                                        glPopMatrix();
                                    }});
}

}  // namespace
