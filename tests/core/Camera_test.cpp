/*
 * Runs CCamera::Update on tables of start states and checks the resulting position, yaw, pitch,
 * look-at point and modelview matrix. Update multiplies its view matrix onto the current modelview
 * matrix, so the fixture creates the GL context first and then loads the identity. Tests that run
 * several cases through the matrix reload it before the next Update.
 */
#include <gtest/gtest.h>

#include <GL/glu.h>

#include "core/CCamera.h"
#include "testsupport/GLTestContext.h"

namespace {

struct MoveCase {
    const char* what;
    Vector3 start;
    float yaw;
    float speed;
    float deltaTime;
    // Stops the movement but not the clamping: a blocked camera at x 1000 still ends at 960.
    bool blocked;
    Vector3 expected;
};

class Camera : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_gl::EnsureContext();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override { glLoadIdentity(); }

    // The speed goes into velocity.z, which Update reads along the camera's heading and not along
    // the world's z axis. With yaw 90, 40 units/s for 0.25 s moves 10 towards -x, from 500 to 490.
    CCamera Moved(const MoveCase& test)
    {
        CCamera camera;
        camera.position = test.start;
        camera.yaw = test.yaw;
        camera.velocity = {0.0f, 0.0f, test.speed};
        camera.blocked = test.blocked;
        glLoadIdentity();
        camera.Update(test.deltaTime);
        return camera;
    }
};

TEST_F(Camera, MovesAlongItsHeadingWithinTheStepLimitsAndTheField)
{
    // A step is speed times time, capped by direction: 40 * 1 s becomes 25 forward, and 15
    // backward. Clamping comes after the step: from z 60 the step of -20 is capped to -15, giving
    // 45, which is raised to 50. In the corner the nearer edge wins: at (150, 175) x lacks 10 and
    // z lacks 5, so z goes to 180.
    const MoveCase cases[] = {
        {"30 fps step forward", {500, 98, 500}, 0, 40, 1.0f / 30.0f, false, {500, 98, 501.3333f}},
        {"long frame forward capped at 25", {500, 98, 500}, 0, 40, 1.0f, false, {500, 98, 525}},
        {"long frame backward capped at 15", {500, 98, 500}, 0, -40, 1.0f, false, {500, 98, 485}},
        {"yaw 90 walks towards -x", {500, 98, 500}, 90, 40, 0.25f, false, {490, 98, 500}},
        {"below z 50 stops at 50", {170, 98, 60}, 0, -40, 0.5f, false, {170, 98, 50}},
        {"far corner clamps to 960", {990, 98, 1000}, 0, 0, 0.0f, false, {960, 98, 960}},
        {"near edge clamps x to 60", {10, 98, 500}, 0, 0, 0.0f, false, {60, 98, 500}},
        {"forbidden corner pushes z out", {150, 98, 175}, 0, 0, 0.0f, false, {150, 98, 180}},
        {"forbidden corner pushes x out", {159, 98, 100}, 0, 0, 0.0f, false, {160, 98, 100}},
        {"equally far from both edges pushes x out", {150, 98, 170}, 0, 0, 0.0f, false, {160, 98, 170}},
        // (20, 20) is first clamped to (60, 50), which lies in the corner: dx 100 <= dz 130.
        {"clamps run before the corner rule", {20, 98, 20}, 0, 0, 0.0f, false, {160, 98, 50}},
        {"blocked does not move", {500, 98, 500}, 0, 40, 0.5f, true, {500, 98, 500}},
        {"blocked still clamps", {1000, 98, 500}, 0, 40, 0.5f, true, {960, 98, 500}},
    };
    for (const MoveCase& test : cases) {
        const CCamera camera = Moved(test);
        EXPECT_NEAR(test.expected.x, camera.position.x, 0.001f) << test.what;
        EXPECT_NEAR(test.expected.y, camera.position.y, 0.001f) << test.what;
        EXPECT_NEAR(test.expected.z, camera.position.z, 0.001f) << test.what;
    }
}

TEST_F(Camera, AnglesWrapOnlyAtFullTurns)
{
    // A full turn or more resets the angle to exactly 0 and does not keep the remainder, so 365
    // gives 0 and not 5. That is why the comparison can be exact.
    const struct {
        float before;
        float after;
    } cases[] = {{365.0f, 0.0f}, {360.0f, 0.0f}, {359.9f, 359.9f}, {-360.0f, 0.0f}, {-359.9f, -359.9f}, {45.0f, 45.0f}};
    for (const auto& test : cases) {
        CCamera camera;
        camera.position = {500, 98, 500};
        camera.yaw = test.before;
        camera.pitch = test.before;
        camera.Update(0.0f);
        EXPECT_EQ(test.after, camera.yaw) << test.before;
        EXPECT_EQ(test.after, camera.pitch) << test.before;
    }
}

TEST_F(Camera, LooksAlongTheHeadingTiltedByThePitch)
{
    // Yaw 0 looks along +z and yaw 90 along -x; the pitch lifts the point.
    const struct {
        float yaw, pitch;
        Vector3 lookAt;
    } cases[] = {
        {0.0f, 0.0f, {500, 98, 501}},
        {90.0f, 30.0f, {499, 98.5f, 500}},
        {180.0f, -30.0f, {500, 97.5f, 499}},
        {270.0f, 0.0f, {501, 98, 500}},
    };
    for (const auto& test : cases) {
        CCamera camera;
        camera.position = {500, 98, 500};
        camera.yaw = test.yaw;
        camera.pitch = test.pitch;
        glLoadIdentity();
        camera.Update(0.0f);
        EXPECT_NEAR(test.lookAt.x, camera.lookAt.x, 1e-4f) << test.yaw;
        EXPECT_NEAR(test.lookAt.y, camera.lookAt.y, 1e-4f) << test.yaw;
        EXPECT_NEAR(test.lookAt.z, camera.lookAt.z, 1e-4f) << test.yaw;
    }

    CCamera camera;
    camera.position = {500, 98, 500};
    camera.yaw = 90.0f;
    camera.pitch = 30.0f;
    glLoadIdentity();
    camera.Update(0.0f);
    // The view matrix is the look-at of that point, multiplied onto the identity.
    GLdouble actual[16], expected[16];
    // Must be read before the next glLoadIdentity discards the matrix Update built.
    glGetDoublev(GL_MODELVIEW_MATRIX, actual);
    glLoadIdentity();
    // Uses the camera's own computed point instead of the ideal one, so float rounding in it
    // affects both matrices alike and the tight tolerance of 1e-9 holds.
    gluLookAt(500, 98, 500, camera.lookAt.x, camera.lookAt.y, camera.lookAt.z, 0, 1, 0);
    glGetDoublev(GL_MODELVIEW_MATRIX, expected);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(expected[i], actual[i], 1e-9) << i;
    }
}

}  // namespace
