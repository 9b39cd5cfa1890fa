#include "app/FrameClock.h"

FrameClock::FrameClock(int64_t second) : second(second), under(&platform::GetClock())
{
    platform::SetClock(this);
}

FrameClock::~FrameClock() { platform::SetClock(under); }
