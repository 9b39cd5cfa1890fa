#include "app/HeldKeys.h"

#include "core/CCamera.h"

namespace {

constexpr float kMouseYawFactor = 0.005f;   // degrees per pixel of coordinate
constexpr float kMousePitchFactor = 0.004f;

float lastMouseX = 0.0f;
float lastMouseY = 0.0f;

}  // namespace

HeldKeys& GetHeldKeys()
{
    static HeldKeys keys;
    return keys;
}

void SetArrowKey(int key, bool pressed)
{
    HeldKeys& keys = GetHeldKeys();
    switch (key) {
    case kKeyUp: keys.up = pressed; break;
    case kKeyDown: keys.down = pressed; break;
    case kKeyRight: keys.right = pressed; break;
    case kKeyLeft: keys.left = pressed; break;
    default: break;
    }
}

bool SetLetterWalkKey(unsigned char key, bool pressed)
{
    switch (key) {
    case 'w': case 'W': SetArrowKey(kKeyUp, pressed); return true;
    case 'a': case 'A': SetArrowKey(kKeyLeft, pressed); return true;
    case 's': case 'S': SetArrowKey(kKeyDown, pressed); return true;
    case 'd': case 'D': SetArrowKey(kKeyRight, pressed); return true;
    default: return false;
    }
}

void ApplyHeldKeys(HeldKeys& keys, CCamera& camera)
{
    // Every branch sets the velocity, so releasing the keys stops the walk.
    if (keys.down) {
        camera.velocity = {0.0f, 0.0f, -kWalkSpeed};
    } else if (keys.up) {
        camera.velocity = {0.0f, 0.0f, kWalkSpeed};
    } else {
        camera.velocity = {0.0f, 0.0f, 0.0f};
    }
    if (keys.right) {
        camera.yaw += kTurnPerFrame;
    }
    if (keys.left) {
        camera.yaw -= kTurnPerFrame;
    }
    if (keys.jumpRequested) {
        camera.jumping = true;
        // Cleared here so that one press makes one jump.
        keys.jumpRequested = false;
    }
}

void TurnCameraByMouse(CCamera& camera, int x, int y)
{
    const float fx = static_cast<float>(x);
    // From x 200 to 300 the yaw grows by 300 * 0.005 = 1.5 degrees; back at 200 it shrinks by 1.0.
    if (fx > lastMouseX) {
        camera.yaw += x * kMouseYawFactor;
    } else {
        camera.yaw -= x * kMouseYawFactor;
    }
    const float fy = static_cast<float>(y);
    // The signs are the reverse of the yaw's: a growing y lowers the pitch.
    if (fy > lastMouseY) {
        camera.pitch -= y * kMousePitchFactor;
    } else {
        camera.pitch += y * kMousePitchFactor;
    }
    lastMouseX = fx;
    lastMouseY = fy;
}
