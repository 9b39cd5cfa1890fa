#include "app/GamepadSticks.h"

#include <algorithm>

#include "app/HeldKeys.h"
#include "core/CCamera.h"
#include "platform/Gamepad.h"

namespace {

// Degrees a frame with the right stick pushed all the way.
constexpr float kLookYawPerFrame = 3.0f;
constexpr float kLookPitchPerFrame = 2.0f;
// The stick looks no further up or down than this, so that holding it does
// not turn the view over.
constexpr float kLookPitchLimit = 80.0f;

}  // namespace

void ApplyGamepadSticks(const platform::GamepadState& pad, const HeldKeys& keys, CCamera& camera)
{
    if (!pad.connected) return;
    // SDL's y grows downwards: the stick pushed up reads negative.
    if (!keys.up && !keys.down && pad.leftY != 0.0f) camera.velocity.z = -pad.leftY * kWalkSpeed;
    if (!keys.left && !keys.right) camera.yaw += pad.leftX * kTurnPerFrame;
    camera.yaw += pad.rightX * kLookYawPerFrame;
    if (pad.rightY != 0.0f) {
        camera.pitch = std::clamp(camera.pitch - pad.rightY * kLookPitchPerFrame, -kLookPitchLimit, kLookPitchLimit);
    }
}
