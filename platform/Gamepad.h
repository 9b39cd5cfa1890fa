#pragma once

// A game controller through SDL's game controller interface, whichever make
// it is: the first one plugged in is used, before the game starts or while
// it runs; when it is pulled out the next one still plugged in takes over.
namespace platform {

// What the controller reads at one moment. Stick axes run from -1 to 1
// (x to the right, y downwards, as SDL reports them), 0 inside the dead zone
// around the centre; the presses are those since the last Poll.
struct GamepadState {
    bool connected = false;
    float leftX = 0.0f, leftY = 0.0f;
    float rightX = 0.0f, rightY = 0.0f;
    bool aPressed = false;
    bool startPressed = false;
};

class Gamepad {
public:
    Gamepad();
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // Takes in what happened since the last call (controllers plugged in or
    // pulled out, buttons pressed) and reads the sticks. Without SDL's game
    // controller part it reads nothing.
    GamepadState Poll();

    // Share of an axis's travel, from the centre, that reads as 0: a stick
    // at rest never sits exactly in the middle.
    static constexpr float kDeadZone = 0.2f;

private:
    void OpenFirst();

    bool started_ = false;
    void* controller_ = nullptr;  // SDL_GameController
    int instance_ = -1;           // its joystick instance id
};

}  // namespace platform
