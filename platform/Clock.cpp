#include "platform/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {

class SystemClock : public Clock {
public:
    int64_t Counter() override
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    int64_t Frequency() override { return 1000000000; }
    void Sleep(int64_t counts) override
    {
        if (counts > 0) {
            std::this_thread::sleep_for(std::chrono::nanoseconds(counts));
        }
    }
    uint32_t Milliseconds() override { return static_cast<uint32_t>(Counter() / 1000000); }
    int64_t Seconds() override { return static_cast<int64_t>(std::time(nullptr)); }
};

SystemClock systemClock;
Clock* current = &systemClock;

}  // namespace

Clock& GetClock() { return *current; }

Clock* SetClock(Clock* clock)
{
    Clock* previous = current;
    // Null is replaced here, so GetClock can dereference current unchecked.
    current = clock ? clock : &systemClock;
    return previous;
}

}  // namespace platform
