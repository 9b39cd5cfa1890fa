#pragma once

class CCamera;

// The keys the player holds, set by the input callbacks between frames and
// read once per frame. The arrow flags are level-triggered (down to up); the
// jump request stays set until a frame consumes it.
struct HeldKeys {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool jumpRequested = false;
};

HeldKeys& GetHeldKeys();

// The walk, in units per second, and the turn, in degrees a frame, of a held key.
constexpr float kWalkSpeed = 40.0f;
constexpr float kTurnPerFrame = 2.5f;

// GLUT's codes of the arrow keys.
enum ArrowKey { kKeyLeft = 100, kKeyUp = 101, kKeyRight = 102, kKeyDown = 103 };

// Sets (pressed) or clears the flag of an arrow key; other codes do nothing.
void SetArrowKey(int key, bool pressed);

// W, A, S and D (either case) hold the up, left, down and right arrows' flags:
// sets or clears that flag and returns true; any other key returns false.
bool SetLetterWalkKey(unsigned char key, bool pressed);

// Turns the held keys into the camera's forward speed, yaw and jump request:
// down wins over up (both held walk backwards), left and right cancel, and the
// turn is 2.5 degrees per frame whatever the frame's length.
void ApplyHeldKeys(HeldKeys& keys, CCamera& camera);

// Turns the camera by a mouse drag to (x, y). The angle changes by an amount
// proportional to the absolute coordinate, its sign by whether the coordinate
// grew since the last call (unchanged counts as not grown).
void TurnCameraByMouse(CCamera& camera, int x, int y);
