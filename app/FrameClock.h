#pragma once
#include <cstdint>

#include "platform/Clock.h"

// The clock a frame of the level reads while it runs: the calendar second
// fixed for the whole frame (the creatures reseed the random generator from
// it many times a frame, and a second that turned over in the middle of a
// frame could not be played back), everything else from the clock in place
// before. Installed for its lifetime.
class FrameClock : public platform::Clock {
public:
    explicit FrameClock(int64_t second);
    ~FrameClock() override;
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    int64_t Counter() override { return under->Counter(); }
    int64_t Frequency() override { return under->Frequency(); }
    void Sleep(int64_t counts) override { under->Sleep(counts); }
    uint32_t Milliseconds() override { return under->Milliseconds(); }
    int64_t Seconds() override { return second; }

private:
    const int64_t second;
    platform::Clock* under;
};
