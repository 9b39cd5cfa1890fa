#pragma once
#include <cstdint>
#include <vector>

// Everything one frame of the level takes from outside the game: the frame
// time, the calendar second the creatures' reseed reads, the held keys and
// the controller's sticks, and what reached the level since the frame before.
// A live game gathers it from the clock and the input callbacks; a demo
// records it and plays it back, so that the same inputs give the same game.

// What reached the level between two of its frames, in the order it came.
struct LevelEvent {
    enum class Kind {
        kJump,     // space or the controller's A
        kMouse,    // a drag to (x, y)
        kRestart,  // a new game: the level built afresh
        kPace,     // the pace changed: x is 1 for relaxed, 0 for the game's own
    };
    Kind kind = Kind::kJump;
    int x = 0;
    int y = 0;

    bool operator==(const LevelEvent& other) const
    {
        return kind == other.kind && x == other.x && y == other.y;
    }
};

struct FrameInput {
    float deltaTime = 0.0f;  // seconds since the previous frame
    int64_t second = 0;      // whole seconds of the calendar time
    bool up = false, down = false, left = false, right = false;  // held arrows
    // The controller's sticks, -1 to 1, while one is plugged in.
    bool padConnected = false;
    float leftX = 0.0f, leftY = 0.0f, rightX = 0.0f, rightY = 0.0f;
    std::vector<LevelEvent> events;  // before this frame, in order

    bool operator==(const FrameInput& other) const
    {
        return deltaTime == other.deltaTime && second == other.second && up == other.up &&
               down == other.down && left == other.left && right == other.right && padConnected == other.padConnected && leftX == other.leftX &&
               leftY == other.leftY && rightX == other.rightX && rightY == other.rightY &&
               events == other.events;
    }
};
