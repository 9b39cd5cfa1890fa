#pragma once
#include <cstdint>

// Time sources of the game, behind one interface so that tests can fix them.
namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // A monotonic high-resolution counter and its counts per second.
    virtual int64_t Counter() = 0;
    virtual int64_t Frequency() = 0;
    // Blocks for about the given number of counter counts (may return early).
    virtual void Sleep(int64_t counts) = 0;
    // Milliseconds on a monotonic clock; wraps like a 32-bit system timer.
    virtual uint32_t Milliseconds() = 0;
    // Whole seconds of the calendar time, as the C library's time() gives them.
    virtual int64_t Seconds() = 0;
};

// The clock the game reads: the system's unless a test installed another.
Clock& GetClock();
// Installs clock (not owned); nullptr restores the system clock. Returns the previous one.
Clock* SetClock(Clock* clock);

}  // namespace platform
