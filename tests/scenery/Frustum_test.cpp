#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include "scenery/CFrustum.h"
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

TEST(Frustum, ExcludesOnlyBoxesWhollyOutsideTheView)
{
    testing_gl::EnsureContext();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, 800.0 / 600.0, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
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
