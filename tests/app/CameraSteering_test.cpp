// Who sets the camera in a frame, in which order: the keys, then the camera's
// own move and clamps, then the player on the ground. Each case holds only
// in that order.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>

#include "app/CameraSteering.h"
#include "core/CCamera.h"
#include "entities/CPlayer.h"
#include "scenery/CTerrain.h"
#include "testsupport/FlatGround.h"

namespace {

// Ground that rises gently northwards (+z), a unit for every eight, up to a
// cliff at z 700 that no climb limit allows.
int Ground(int, int z) { return z < 700 ? 50 + z / 8 : 255; }

struct Step {
    const char* name;
    Vector3 eye;
    std::function<void(CCamera&)> keys;
    Vector3 expectedEye;  // y relative to the ground under the expected x and z
    bool blocked;
    float speed;          // the camera's forward speed after the frame
};

TEST(CameraSteering, TheKeysThenTheCameraThenThePlayer)
{
    FlatGround ground(Ground);
    constexpr float kFrame = 0.1f;
    const Step steps[] = {
        {"the keys' speed moves the eye in the same frame, onto the ground where it ends",
         {500.0f, 0.0f, 300.0f}, [](CCamera& c) { c.velocity.z = 40.0f; }, {500.0f, 0.0f, 304.0f}, false, 40.0f},
        {"the field's clamp comes before the ground is taken", {500.0f, 0.0f, 990.0f}, [](CCamera&) {},
         {500.0f, 0.0f, 960.0f}, false, 0.0f},
        {"the jump the keys ask for rises in the same frame", {500.0f, 0.0f, 300.0f},
         [](CCamera& c) { c.jumping = true; }, {500.0f, 10.01f, 300.0f}, false, 0.0f},
        {"the slope ahead stops the speed the keys set", {500.0f, 0.0f, 698.5f},
         [](CCamera& c) { c.velocity.z = 1.0f; }, {500.0f, 0.0f, 698.6f}, true, 0.0f},
    };
    for (const Step& s : steps) {
        CCamera camera;
        camera.position = s.eye;
        CPlayer player;
        player.SetCamera(&camera);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        SteerCamera(camera, &player, [&] { s.keys(camera); }, kFrame);
        const float groundY = GetTerrainHeight(s.expectedEye.x, s.expectedEye.z);
        EXPECT_FLOAT_EQ(s.expectedEye.x, camera.position.x) << s.name;
        EXPECT_NEAR(s.expectedEye.z, camera.position.z, 1e-3f) << s.name;
        EXPECT_NEAR(groundY + s.expectedEye.y, camera.position.y, 1e-3f) << s.name;
        EXPECT_EQ(s.blocked, camera.blocked) << s.name;
        EXPECT_EQ(s.speed, camera.velocity.z) << s.name;
    }
}

TEST(CameraSteering, ABlockFromTheFrameBeforeHoldsTheEyeWhateverTheKeys)
{
    FlatGround ground(Ground);
    CCamera camera;
    camera.position = Vector3(500.0f, 0.0f, 698.6f);
    CPlayer player;
    player.SetCamera(&camera);
    const auto upKey = [&] { camera.velocity.z = 40.0f; };
    SteerCamera(camera, &player, upKey, 0.0f);
    ASSERT_TRUE(camera.blocked);
    SteerCamera(camera, &player, upKey, 0.1f);
    EXPECT_NEAR(698.6f, camera.position.z, 1e-3f) << "not moved by the key";
    EXPECT_TRUE(camera.blocked);
    // Turned away from the cliff, the probes let it go: it moves in the
    // frame after.
    camera.yaw = 180.0f;
    SteerCamera(camera, &player, upKey, 0.0f);
    EXPECT_FALSE(camera.blocked);
    SteerCamera(camera, &player, upKey, 0.1f);
    EXPECT_NEAR(694.6f, camera.position.z, 1e-3f);
}

TEST(CameraSteering, WithoutAPlayerTheCameraOnlyMoves)
{
    testing_gl::EnsureContext();
    CCamera camera;
    camera.position = Vector3(500.0f, 77.0f, 300.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    SteerCamera(camera, nullptr, [&] { camera.velocity.z = 40.0f; }, 0.1f);
    EXPECT_NEAR(304.0f, camera.position.z, 1e-3f);
    EXPECT_EQ(77.0f, camera.position.y);
}

}  // namespace
