#pragma once
#include <cstdint>

// Frame timer. The frame callback makes a new timer every frame; each of the
// three measurements keeps its own reference sample across frames, so the
// elapsed time and the frame rate run from one frame's call to the next, and
// the lock from the start of the previous frame.
class CTimer {
public:
    // Samples the counter frequency and the start count.
    CTimer();

    // Seconds since the previous call (on the first call: since this timer's
    // start). The frame count is accepted and not used.
    float GetElapsedSeconds(unsigned frames = 1);

    // frames * counts per second / counts since the previous call.
    float GetFPS(unsigned frames = 1);

    // Waits until the rate since the previous frame's start is no longer above
    // target (0 counts as 1), then makes this frame's start the reference.
    // Returns the last rate measured.
    float LockFPS(unsigned char target);

    // Forgets the three reference samples, as at program start (for tests).
    static void ResetReferences();

    int64_t startCount = 0;
    int64_t frequency = 0;
};
