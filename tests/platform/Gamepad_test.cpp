// The game controller read through SDL's virtual joystick: plugging in and
// out while the game runs, the sticks with their dead zone, and the A and
// Start presses.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "platform/Gamepad.h"

namespace {

// A virtual controller plugged in for the life of the object; SDL maps it
// with the standard layout of buttons and axes.
class VirtualPad {
public:
    VirtualPad()
    {
        // The index holds only for the moment of attaching; DeviceIndex() finds the current one
        // later.
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { Unplug(); }
    bool Plugged() const { return joystick_ != nullptr; }
    void Unplug()
    {
        // Makes a second call harmless: a test may unplug by hand, and the destructor calls this
        // again.
        if (!joystick_) return;
        // Must come before the close, because the instance ID is read from the open handle.
        const int index = DeviceIndex();
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(index);
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
    void Button(SDL_GameControllerButton button, bool down)
    {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }

private:
    // Device indices move up when an earlier device leaves, while the instance ID stays the same.
    // With two pads at 0 and 1, detaching the first puts the second at 0 although its index_ still
    // says 1, so the search goes by ID.
    int DeviceIndex() const
    {
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
        }
        return -1;
    }
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

class GamepadTest : public ::testing::Test {
protected:
    // SDL counts starts per subsystem, so each one needs its matching quit in TearDown. Pads local
    // to a test are gone before that, while the subsystem is still up.
    void SetUp() override { ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_JOYSTICK)); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_JOYSTICK); }
};

TEST_F(GamepadTest, APadPluggedInBeforeOrWhileRunningIsUsedAndLetGoWhenPulledOut)
{
    platform::Gamepad gamepad;
    EXPECT_FALSE(gamepad.Poll().connected) << "no pad yet";
    {
        VirtualPad first;
        ASSERT_TRUE(first.Plugged()) << SDL_GetError();
        EXPECT_TRUE(gamepad.Poll().connected) << "plugged in while running";
        first.Unplug();
        EXPECT_FALSE(gamepad.Poll().connected) << "pulled out";
    }
    // One plugged in before the game starts, then a second: the first is
    // read; when it goes, the second takes over.
    auto first = std::make_unique<VirtualPad>();
    platform::Gamepad fresh;
    VirtualPad second;
    // Opposite deflections tell the pads apart: 1 can only come from the first, -1 only from the
    // second.
    first->Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    second.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
    platform::GamepadState state = fresh.Poll();
    EXPECT_TRUE(state.connected);
    EXPECT_EQ(1.0f, state.leftX) << "the first plugged in";
    // Runs the destructor, which detaches the pad; the next poll has to move to the one left.
    first.reset();
    state = fresh.Poll();
    EXPECT_TRUE(state.connected);
    EXPECT_EQ(-1.0f, state.leftX) << "the second, once the first is gone";
}

TEST_F(GamepadTest, SticksReadFromMinusOneToOneWithADeadZoneAtTheCentre)
{
    VirtualPad pad;
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    platform::Gamepad gamepad;
    // The values fit a dead zone of a fifth of the range, with the rest stretched to the full 0 to
    // 1: 6700 / 32767 = 0.2045, and (0.2045 - 0.2) / 0.8 = 0.0056. Likewise 19660 gives 0.6 and
    // reads 0.5.
    const struct {
        Sint16 raw;
        float reads;
    } cases[] = {
        {0, 0.0f},          {3000, 0.0f},  {-6553, 0.0f},     {6700, 0.0056f},  {19660, 0.5f},
        {-19660, -0.5f},    {32767, 1.0f}, {-32768, -1.0f},
    };
    const SDL_GameControllerAxis axes[] = {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY,
                                           SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY};
    for (SDL_GameControllerAxis axis : axes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "axis " << axis << " at " << c.raw);
            pad.Axis(axis, c.raw);
            const platform::GamepadState state = gamepad.Poll();
            const float read[] = {state.leftX, state.leftY, state.rightX, state.rightY};
            // SDL numbers these four axes 0 to 3 in the order of read[], so the index compares
            // directly with axis. The other three must stay at zero, which shows up crossed axes.
            for (int other = 0; other < 4; ++other) {
                EXPECT_NEAR(other == axis ? c.reads : 0.0f, read[other], 0.002f) << "read as axis " << other;
            }
        }
        // Without this the last value, full deflection, would spoil the zero checks of the next
        // axis.
        pad.Axis(axis, 0);
    }
}

TEST_F(GamepadTest, AAndStartCountOncePerPress)
{
    VirtualPad pad;
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    platform::Gamepad gamepad;
    // One poll with nothing held, so that the first step is a change from up to down.
    gamepad.Poll();
    // What the button does, frame by frame, and what the poll then reports.
    const struct {
        SDL_GameControllerButton button;
        bool down;
        // True only in the frame the button goes down: A held for a second frame reports nothing,
        // and it counts again only after a release.
        bool a, start;
    } steps[] = {
        {SDL_CONTROLLER_BUTTON_A, true, true, false},      {SDL_CONTROLLER_BUTTON_A, true, false, false},
        {SDL_CONTROLLER_BUTTON_A, false, false, false},    {SDL_CONTROLLER_BUTTON_A, true, true, false},
        {SDL_CONTROLLER_BUTTON_A, false, false, false},    {SDL_CONTROLLER_BUTTON_START, true, false, true},
        {SDL_CONTROLLER_BUTTON_START, false, false, false}, {SDL_CONTROLLER_BUTTON_B, true, false, false},
        {SDL_CONTROLLER_BUTTON_BACK, true, false, false},  {SDL_CONTROLLER_BUTTON_X, true, false, false},
    };
    int frame = 0;
    // The same gamepad polls once per step, so every result depends on the steps before. B, Back
    // and X stay down to the end and must set neither flag.
    for (const auto& step : steps) {
        SCOPED_TRACE(frame++);
        pad.Button(step.button, step.down);
        const platform::GamepadState state = gamepad.Poll();
        EXPECT_EQ(step.a, state.aPressed);
        EXPECT_EQ(step.start, state.startPressed);
    }
}

}  // namespace
