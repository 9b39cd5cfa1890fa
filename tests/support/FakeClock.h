#pragma once
#include <cstdint>

#include "platform/Clock.h"

// A clock under the test's control, counting nanoseconds. Every read of the
// counter lets a microsecond pass, so that a loop spinning on the counter
// ends; Sleep lets its time pass at once, plus oversleep (a real sleep may
// wake late). Installed for its lifetime.
class FakeClock : public platform::Clock {
public:
    FakeClock() { previous = platform::SetClock(this); }
    ~FakeClock() override { platform::SetClock(previous); }

    int64_t Counter() override
    {
        now += kReadCost;
        ++reads;
        return now;
    }
    int64_t Frequency() override { return 1000000000; }
    void Sleep(int64_t counts) override
    {
        now += counts + oversleep;
        slept += counts + oversleep;
    }
    uint32_t Milliseconds() override { return static_cast<uint32_t>(now / 1000000); }
    int64_t Seconds() override { return seconds; }

    void Advance(int64_t nanoseconds) { now += nanoseconds; }

    static constexpr int64_t kReadCost = 1000;
    int64_t now = 5000000000;
    int64_t slept = 0;
    int64_t oversleep = 0;
    int64_t reads = 0;
    int64_t seconds = 1000000;

private:
    platform::Clock* previous = nullptr;
};
