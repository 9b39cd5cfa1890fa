#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include "core/CFrustum.h"
#include "testsupport/GLTestContext.h"

namespace {

struct BoxCase {
    const char* what;
    float low[3];
    float high[3];
    bool excluded;
};

// Boxes around the eye, which looks along -z through a 60 degree view that
// reaches from 1 to 100.
const BoxCase kBoxes[] = {
    {"in front of the eye", {-1, -1, -20}, {1, 1, -10}, false},
    {"around the eye", {-2, -2, -2}, {2, 2, 2}, false},
    {"behind the eye", {-5, -5, 2}, {5, 5, 20}, true},
    {"beside, past the left edge", {-80, -1, -30}, {-60, 1, -20}, true},
    {"across the left edge", {-80, -1, -30}, {-10, 1, -20}, false},
    {"above the view", {-1, 40, -30}, {1, 50, -20}, true},
    {"beyond the far plane", {-1, -1, -300}, {1, 1, -120}, true},
    {"across the far plane", {-1, -1, -300}, {1, 1, -50}, false},
    {"in front of the near plane only", {-0.1f, -0.1f, -0.9f}, {0.1f, 0.1f, -0.5f}, true},
};

// The eye at the origin looking along -z through a 60 degree view that
// reaches from 1 to 100.
void StartEyeView()
{
    testing_gl::EnsureContext();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, 800.0 / 600.0, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

TEST(Frustum, ExcludesOnlyBoxesWhollyOutsideTheView)
{
    StartEyeView();
    gluLookAt(0, 10, 0, 0, 10, -1, 0, 1, 0);
    // Object coordinates 10 above the world's, as the terrain's are drawn:
    // the eye stands at 20 in them.
    glTranslatef(0.0f, -10.0f, 0.0f);
    const CFrustum frustum = CFrustum::FromCurrentMatrices();
    glLoadIdentity();
    for (const BoxCase& box : kBoxes) {
        const float low[3] = {box.low[0], box.low[1] + 20.0f, box.low[2]};
        const float high[3] = {box.high[0], box.high[1] + 20.0f, box.high[2]};
        EXPECT_EQ(box.excluded, frustum.Excludes(low, high)) << box.what;
    }
}

}  // namespace

struct SphereCase {
    const char* what;
    Vector3 centre;  // in eye coordinates
    float radius;
    bool excluded;
};

// Spheres around the same view; at 20 in front of the eye its edges stand
// 15.4 to the sides and 11.5 up and down.
const SphereCase kSpheres[] = {
    {"in front of the eye", {0, 0, -20}, 1, false},
    {"around the eye", {0, 0, 0}, 2, false},
    {"behind the eye", {0, 0, 5}, 2, true},
    {"past the left edge", {-20, 0, -20}, 3, true},
    {"reaching across the left edge", {-20, 0, -20}, 4, false},
    {"above the view", {0, 15, -20}, 2.5f, true},
    {"reaching down into the view", {0, 15, -20}, 3.5f, false},
    {"beyond the far plane", {0, 0, -105}, 4, true},
    {"reaching across the far plane", {0, 0, -105}, 6, false},
};

// The sphere is given in object coordinates: under a modelview that scales
// by 2, half the eye's centre and radius.
TEST(Frustum, ExcludesOnlySpheresWhollyOutsideTheView)
{
    StartEyeView();
    glScalef(2.0f, 2.0f, 2.0f);
    const CFrustum frustum = CFrustum::FromCurrentMatrices();
    for (const SphereCase& sphere : kSpheres) {
        EXPECT_EQ(sphere.excluded, frustum.ExcludesSphere(sphere.centre * 0.5f, sphere.radius * 0.5f)) << sphere.what;
        EXPECT_EQ(sphere.excluded, CFrustum::OutOfView(sphere.centre * 0.5f, sphere.radius * 0.5f)) << sphere.what;
    }
    // With view culling off nothing is out of view.
    const bool previous = CFrustum::SetViewCulling(false);
    EXPECT_FALSE(CFrustum::OutOfView(kSpheres[2].centre * 0.5f, kSpheres[2].radius * 0.5f));
    CFrustum::SetViewCulling(previous);
    glLoadIdentity();
}
