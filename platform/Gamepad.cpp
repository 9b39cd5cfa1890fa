#include "platform/Gamepad.h"

#include <SDL.h>

#include <cmath>

#include "platform/SdlSubSystem.h"

namespace platform {
namespace {

SDL_GameController* AsController(void* controller) { return static_cast<SDL_GameController*>(controller); }

// -1 to 1, with the dead zone cut out and the rest stretched to full travel.
float ReadAxis(SDL_GameController* controller, SDL_GameControllerAxis axis)
{
    const float raw = static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f;
    const float travel = std::fabs(raw);
    if (travel <= Gamepad::kDeadZone) return 0.0f;
    const float scaled = std::fmin((travel - Gamepad::kDeadZone) / (1.0f - Gamepad::kDeadZone), 1.0f);
    return raw < 0.0f ? -scaled : scaled;
}

}  // namespace

Gamepad::Gamepad()
{
    // The window is GLUT's, not SDL's: SDL must not hold the controller's
    // events back for want of a focused window of its own.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    started_ = StartSdlSubSystem(SDL_INIT_GAMECONTROLLER);
    if (started_) OpenFirst();
}

Gamepad::~Gamepad()
{
    if (controller_) SDL_GameControllerClose(AsController(controller_));
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepad::OpenFirst()
{
    for (int index = 0; index < SDL_NumJoysticks() && !controller_; ++index) {
        if (!SDL_IsGameController(index)) continue;
        SDL_GameController* opened = SDL_GameControllerOpen(index);
        if (!opened) continue;
        controller_ = opened;
        instance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened));
    }
}

GamepadState Gamepad::Poll()
{
    GamepadState state;
    if (!started_) return state;
    SDL_Event event;
    SDL_PumpEvents();
    // The raw joystick's events repeat the controller's; dropped, so that the
    // queue never fills. Of the rest only the controller's are ours to take.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEREMOVED:
            if (event.cdevice.which == instance_) {
                SDL_GameControllerClose(AsController(controller_));
                controller_ = nullptr;
                instance_ = -1;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (event.cbutton.which != instance_) break;
            state.aPressed |= event.cbutton.button == SDL_CONTROLLER_BUTTON_A;
            state.startPressed |= event.cbutton.button == SDL_CONTROLLER_BUTTON_START;
            break;
        default: break;
        }
    }
    if (!controller_) OpenFirst();
    SDL_GameController* controller = AsController(controller_);
    if (!controller) return state;
    state.connected = true;
    state.leftX = ReadAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    state.leftY = ReadAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    state.rightX = ReadAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
    state.rightY = ReadAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY);
    return state;
}

}  // namespace platform
