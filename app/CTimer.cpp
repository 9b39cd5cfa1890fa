/*
 * Measures and limits the frame rate from counter samples kept at file scope, because a timer
 * lives for one frame while its measurements span two. All timers share these samples. A sample
 * not yet set takes the current timer's start count, so the first measurement does not run from
 * zero.
 */
#include "app/CTimer.h"

#include "platform/Clock.h"

namespace {

// A reference sample that takes the start count of the first timer it is used with.
struct Reference {
    bool set = false;
    int64_t count = 0;

    int64_t Get(int64_t startCount)
    {
        if (!set) {
            count = startCount;
            set = true;
        }
        return count;
    }
};

Reference lastElapsedSample;
Reference lastRateSample;
Reference lockReference;

// The lock sleeps through the bulk of its wait and spins only this last
// stretch, so it costs no core while it keeps the frame period precise.
constexpr double kSpinSeconds = 0.001;

}  // namespace

CTimer::CTimer()
{
    platform::Clock& clock = platform::GetClock();
    frequency = clock.Frequency();
    if (frequency > 0) {
        startCount = clock.Counter();
    }
}

float CTimer::GetElapsedSeconds(unsigned)
{
    const int64_t last = lastElapsedSample.Get(startCount);
    const int64_t now = platform::GetClock().Counter();
    // With 1000 counts a second, a last sample of 5000 and 5033 now, this gives 0.033 seconds.
    const double seconds = (static_cast<double>(now) - static_cast<double>(last)) / static_cast<double>(frequency);
    lastElapsedSample.count = now;
    return static_cast<float>(seconds);
}

float CTimer::GetFPS(unsigned frames)
{
    const int64_t last = lastRateSample.Get(startCount);
    const int64_t now = platform::GetClock().Counter();
    const double rate = static_cast<double>(frames) * static_cast<double>(frequency) /
                        (static_cast<double>(now) - static_cast<double>(last));
    lastRateSample.count = now;
    return static_cast<float>(rate);
}

float CTimer::LockFPS(unsigned char target)
{
    // A target of zero would divide by zero in the period below.
    if (target == 0) {
        target = 1;
    }
    platform::Clock& clock = platform::GetClock();
    const int64_t reference = lockReference.Get(startCount);
    const int64_t spinCounts = static_cast<int64_t>(kSpinSeconds * static_cast<double>(frequency));
    const int64_t periodCounts = frequency / target;

    double rate = 0.0;
    while (true) {
        const int64_t now = clock.Counter();
        // If no count has passed yet, the floating-point division gives infinity, which is above
        // the target, so the loop goes on.
        rate = static_cast<double>(frequency) / static_cast<double>(now - reference);
        if (rate <= target) {
            break;
        }
        // At 1000000 counts a second and target 30 the period is 33333 counts, of which the last
        // 1000 are spun. The rate, not the period, ends the loop: 33333 counts still give just
        // over 30, 33334 do not.
        const int64_t remaining = reference + periodCounts - now;
        if (remaining > spinCounts) {
            clock.Sleep(remaining - spinCounts);
        }
    }
    // The next frame's wait runs from this frame's start, not from the end of this wait.
    lockReference.count = startCount;
    return static_cast<float>(rate);
}

void CTimer::ResetReferences()
{
    lastElapsedSample = Reference{};
    lastRateSample = Reference{};
    lockReference = Reference{};
}
