#include <gtest/gtest.h>

#include "core/CCamera.h"
#include "app/HeldKeys.h"

namespace {

TEST(HeldKeys, ArrowCodesSetAndClearTheirFlags)
{
    const struct {
        int code;
        bool HeldKeys::*flag;
    } cases[] = {{kKeyUp, &HeldKeys::up}, {kKeyDown, &HeldKeys::down}, {kKeyLeft, &HeldKeys::left},
                 {kKeyRight, &HeldKeys::right}};
    HeldKeys& keys = GetHeldKeys();
    for (const auto& test : cases) {
        // The flags are shared and outlive a test, so each case starts from a cleared set.
        keys = HeldKeys{};
        SetArrowKey(test.code, true);
        EXPECT_TRUE(keys.*test.flag) << test.code;
        // The bools add up as 0 or 1, so a sum of 1 proves that no other arrow was set.
        EXPECT_EQ(1, keys.up + keys.down + keys.left + keys.right) << test.code;
        SetArrowKey(test.code, false);
        EXPECT_FALSE(keys.*test.flag) << test.code;
    }
    keys = HeldKeys{};
    SetArrowKey(104, true);  // page up: not an arrow
    SetArrowKey(1, true);
    EXPECT_FALSE(keys.up || keys.down || keys.left || keys.right);
}

TEST(HeldKeys, WASDHoldTheArrowsFlagsInEitherCase)
{
    const struct {
        unsigned char key;
        bool HeldKeys::*flag;
    } cases[] = {{'w', &HeldKeys::up},    {'W', &HeldKeys::up},   {'a', &HeldKeys::left}, {'A', &HeldKeys::left},
                 {'s', &HeldKeys::down},  {'S', &HeldKeys::down}, {'d', &HeldKeys::right}, {'D', &HeldKeys::right}};
    HeldKeys& keys = GetHeldKeys();
    for (const auto& test : cases) {
        keys = HeldKeys{};
        EXPECT_TRUE(SetLetterWalkKey(test.key, true)) << test.key;
        EXPECT_TRUE(keys.*test.flag) << test.key;
        EXPECT_EQ(1, keys.up + keys.down + keys.left + keys.right) << test.key;
        EXPECT_TRUE(SetLetterWalkKey(test.key, false)) << test.key;
        EXPECT_FALSE(keys.*test.flag) << test.key;
    }
    keys = HeldKeys{};
    for (const unsigned char other : {'q', 'e', ' ', 'x', 'g'}) EXPECT_FALSE(SetLetterWalkKey(other, true)) << other;
    EXPECT_FALSE(keys.up || keys.down || keys.left || keys.right);
}

TEST(HeldKeys, HeldKeysBecomeSpeedAndTurn)
{
    const struct {
        bool up, down, left, right;
        float speed;
        float yaw;
    } cases[] = {
        {false, false, false, false, 0.0f, 10.0f},
        {true, false, false, false, 40.0f, 10.0f},
        {false, true, false, false, -40.0f, 10.0f},
        {true, true, false, false, -40.0f, 10.0f},  // down wins: backwards
        {false, false, false, true, 0.0f, 12.5f},
        {false, false, true, false, 0.0f, 7.5f},
        {false, false, true, true, 0.0f, 10.0f},  // both turns cancel
        {true, false, true, false, 40.0f, 7.5f},
    };
    for (const auto& test : cases) {
        HeldKeys keys;
        keys.up = test.up;
        keys.down = test.down;
        keys.left = test.left;
        keys.right = test.right;
        CCamera camera;
        camera.yaw = 10.0f;
        // Nonzero on all axes, to show that the velocity is replaced rather than added to.
        camera.velocity = {1.0f, 2.0f, 3.0f};
        ApplyHeldKeys(keys, camera);
        EXPECT_EQ(Vector3(0.0f, 0.0f, test.speed), camera.velocity);
        EXPECT_FLOAT_EQ(test.yaw, camera.yaw);
        EXPECT_FALSE(camera.jumping);
    }
}

TEST(HeldKeys, AJumpRequestIsConsumedOnce)
{
    HeldKeys keys;
    keys.jumpRequested = true;
    CCamera camera;
    ApplyHeldKeys(keys, camera);
    EXPECT_TRUE(camera.jumping);
    EXPECT_FALSE(keys.jumpRequested);

    camera.jumping = false;  // the player handles the jump
    ApplyHeldKeys(keys, camera);
    EXPECT_FALSE(camera.jumping);
}

TEST(HeldKeys, MouseTurnsByTheAbsoluteCoordinate)
{
    CCamera camera;
    TurnCameraByMouse(camera, 0, 0);  // known last position
    // Zeroed only after the call above, which may itself turn the camera.
    camera.yaw = 0.0f;
    camera.pitch = 0.0f;

    // The coordinate sets the step, not the distance moved: 100 * 0.005 = 0.5 yaw, 50 * 0.004 =
    // 0.2 pitch.
    TurnCameraByMouse(camera, 100, 50);  // right and down
    EXPECT_FLOAT_EQ(0.5f, camera.yaw);
    EXPECT_FLOAT_EQ(-0.2f, camera.pitch);

    TurnCameraByMouse(camera, 100, 50);  // unchanged counts as not grown
    EXPECT_FLOAT_EQ(0.0f, camera.yaw);
    EXPECT_FLOAT_EQ(0.0f, camera.pitch);

    TurnCameraByMouse(camera, 700, 60);  // far right turns fast
    EXPECT_FLOAT_EQ(3.5f, camera.yaw);
    // 10 is less than 700, so yaw drops by 10 * 0.005: 3.5 - 0.05 = 3.45.
    TurnCameraByMouse(camera, 10, 10);  // left, near the edge: slow
    EXPECT_FLOAT_EQ(3.45f, camera.yaw);
}

}  // namespace
