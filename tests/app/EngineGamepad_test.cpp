// A game controller driving the engine on the real level, through SDL's
// virtual joystick: the sticks walk, turn and look, A jumps, Start pauses and
// resumes as P does; a held arrow key wins over the stick.
#include <gtest/gtest.h>

#include <GL/glut.h>
#include <SDL.h>

#include <cmath>

#include "app/CGlompEngine.h"
#include "app/GamepadSticks.h"
#include "app/HeldKeys.h"
#include "core/CCamera.h"
#include "platform/Gamepad.h"

namespace {

// Thirty cycles make one second of game time. The stick amounts in the table below are per call,
// since ApplyGamepadSticks takes no time step.
constexpr float kFrame = 1.0f / 30.0f;

TEST(GamepadSticks, TheLeftStickWalksAndTurnsTheRightLooksAndKeysWin)
{
    platform::GamepadState pad;
    pad.connected = true;
    // Full deflection gives a speed of 40, and per call a turn of 2.5 from the left stick, 3 from
    // the right stick and a pitch change of 2; half deflection gives half. Stick y is negative
    // when pushed up, so leftY 0.5 gives -20, and rightY -0.5 raises the pitch from 5 to 6.
    const struct {
        const char* name;
        float leftX, leftY, rightX, rightY;
        bool keyUp, keyLeft;
        float speed, yaw, pitch;  // from a camera at rest, yaw 10, pitch 5
    } cases[] = {
        {"at rest", 0, 0, 0, 0, false, false, 0.0f, 10.0f, 5.0f},
        {"pushed up walks forward", 0, -1, 0, 0, false, false, 40.0f, 10.0f, 5.0f},
        {"half down walks back slowly", 0, 0.5f, 0, 0, false, false, -20.0f, 10.0f, 5.0f},
        {"right turns as the right key", 1, 0, 0, 0, false, false, 0.0f, 12.5f, 5.0f},
        {"left turns the other way", -0.5f, 0, 0, 0, false, false, 0.0f, 8.75f, 5.0f},
        {"right stick looks round", 0, 0, 1, 0, false, false, 0.0f, 13.0f, 5.0f},
        {"right stick down looks down", 0, 0, 0, 1, false, false, 0.0f, 10.0f, 3.0f},
        {"right stick up looks up", 0, 0, 0, -0.5f, false, false, 0.0f, 10.0f, 6.0f},
        {"the up key wins over the stick", 0, 1, 0, 0, true, false, 40.0f, 10.0f, 5.0f},
        {"the left key wins over the stick's turn", 1, 0, 0, 0, false, true, 0.0f, 7.5f, 5.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCamera camera;
        camera.yaw = 10.0f;
        camera.pitch = 5.0f;
        HeldKeys keys;
        keys.up = c.keyUp;
        keys.left = c.keyLeft;
        pad.leftX = c.leftX;
        pad.leftY = c.leftY;
        pad.rightX = c.rightX;
        pad.rightY = c.rightY;
        // The keys go first and are then passed on to the stick code, which leaves alone what a
        // held key has set. With up held and leftY at 1 the speed stays 40 instead of becoming
        // -40.
        ApplyHeldKeys(keys, camera);
        ApplyGamepadSticks(pad, keys, camera);
        EXPECT_FLOAT_EQ(c.speed, camera.velocity.z);
        EXPECT_FLOAT_EQ(c.yaw, camera.yaw);
        EXPECT_FLOAT_EQ(c.pitch, camera.pitch);
    }

    // Looking up or down stops short of turning the view over; no pad, no change.
    CCamera camera;
    pad = platform::GamepadState{};
    pad.connected = true;
    pad.rightY = -1.0f;
    // At 2 per call, 100 calls would add 200, so the pitch has to stop at the limit of 80.
    for (int frame = 0; frame < 100; ++frame) ApplyGamepadSticks(pad, HeldKeys{}, camera);
    EXPECT_FLOAT_EQ(80.0f, camera.pitch);
    pad.rightY = 1.0f;
    // Going from 80 to -80 takes 80 calls; the other 20 push against the lower limit.
    for (int frame = 0; frame < 100; ++frame) ApplyGamepadSticks(pad, HeldKeys{}, camera);
    EXPECT_FLOAT_EQ(-80.0f, camera.pitch);
    pad.connected = false;
    ApplyGamepadSticks(pad, HeldKeys{}, camera);
    EXPECT_FLOAT_EQ(-80.0f, camera.pitch);
}

// One engine serves the whole suite, while each test plugs in its own virtual pad. SetUp therefore
// has to undo what an earlier test left in the engine, the held keys and the camera.
class EngineGamepad : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_JOYSTICK));
        int argc = 1;
        char name[] = "glomper-gamepad-test";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        engine = new CGlompEngine("The Glomper", 800, 600);
    }
    static void TearDownTestSuite()
    {
        // The engine goes while the joystick subsystem is still up.
        delete engine;
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    void SetUp() override
    {
        // The full axis and button counts let the SDL controller constants serve directly as
        // virtual axis and button numbers. A failed attach returns a negative index, which
        // SDL_JoystickOpen turns into null, so the assertion below catches both failures.
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(nullptr, joystick) << SDL_GetError();
        engine->SetPaused(false);
        GetHeldKeys() = HeldKeys{};
        // On the home plateau, clear of the men and the slopes that would hold it.
        CCamera& camera = *engine->GetCamera();
        camera.position = {200.0f, 150.0f, 190.0f};
        camera.yaw = 0.0f;
        camera.pitch = 0.0f;
        // A cycle with the sticks centred, so that the engine meets the new pad before the test
        // moves anything.
        engine->GameCycle(kFrame);
    }
    void TearDown() override
    {
        // Has to come before the cycle, which can only notice a pad that is already gone.
        Unplug();
        engine->GameCycle(kFrame);  // lets go of the pad
        GetHeldKeys() = HeldKeys{};
    }
    void Unplug()
    {
        // A test may unplug the pad itself before TearDown does so again; the null pointer keeps
        // the index from being detached twice.
        if (!joystick) return;
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(index);
    }
    // The button is down for exactly one cycle. The release is set afterwards, so the engine sees
    // it only in the next cycle; two presses without a cycle between them would look like one long
    // hold.
    void Press(SDL_GameControllerButton button)
    {
        SDL_JoystickSetVirtualButton(joystick, button, SDL_PRESSED);
        engine->GameCycle(kFrame);
        SDL_JoystickSetVirtualButton(joystick, button, SDL_RELEASED);
    }

    static CGlompEngine* engine;
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

CGlompEngine* EngineGamepad::engine = nullptr;

TEST_F(EngineGamepad, StartPausesAndResumesAsPDoes)
{
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(engine->IsPaused());
    // This cycle is the first to see Start released, which makes the next Press a new one.
    engine->GameCycle(kFrame);
    EXPECT_TRUE(engine->IsPaused()) << "held or let go, one press pauses once";
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(engine->IsPaused());
    // P and Start are the same switch.
    engine->KeyPressed('p');
    // Also lets the engine see Start released before it is pressed again below.
    engine->GameCycle(kFrame);
    EXPECT_TRUE(engine->IsPaused());
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(engine->IsPaused());
}

TEST_F(EngineGamepad, TheLeftStickWalksTheEyeForwardAndAJumps)
{
    CCamera& camera = *engine->GetCamera();
    const Vector3 from = camera.position;
    // Full push up, held for 15 cycles, or half a second of game time.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);
    for (int frame = 0; frame < 15; ++frame) engine->GameCycle(kFrame);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    // Yaw 0 walks along +z.
    EXPECT_GT(camera.position.z - from.z, 10.0f);
    EXPECT_NEAR(from.x, camera.position.x, 0.01f);

    engine->GameCycle(kFrame);
    // Checked before the press, so that the jump seen after it comes from the A button.
    EXPECT_FALSE(camera.jumping);
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(camera.jumping);
}

TEST_F(EngineGamepad, ThePadPulledOutLeavesTheKeysInCharge)
{
    CCamera& camera = *engine->GetCamera();
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    engine->GameCycle(kFrame);
    const float turned = camera.yaw;
    // SetUp left the yaw at 0, so this is one cycle's turn at full deflection.
    EXPECT_NEAR(3.0f, turned, 0.01f);
    Unplug();
    // Pulled out with its stick held: the view no longer turns by itself.
    engine->GameCycle(kFrame);
    // Had the last stick reading stayed in force, these two cycles would have taken the yaw from 3
    // to about 9.
    engine->GameCycle(kFrame);
    EXPECT_NEAR(turned, camera.yaw, 0.01f);
    SetArrowKey(kKeyRight, true);
    engine->GameCycle(kFrame);
    EXPECT_NEAR(turned + kTurnPerFrame, camera.yaw, 0.01f);
}

}  // namespace
