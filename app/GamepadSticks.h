#pragma once

class CCamera;
struct HeldKeys;
namespace platform {
struct GamepadState;
}

// After the held keys: the left stick walks (pushed up, forward) and turns,
// at up to the keys' speed and turn; the right stick looks round and up or
// down. A held arrow key wins over the stick on its own axis.
void ApplyGamepadSticks(const platform::GamepadState& pad, const HeldKeys& keys, CCamera& camera);
