#include "app/PlaybackTiming.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"

void PlaybackTiming::FrameStarts(float deltaTime)
{
    platform::Clock& clock = platform::GetClock();
    const double frequency = double(clock.Frequency());
    int64_t now = clock.Counter();
    if (started && pace == Pace::kRecorded) {
        const int64_t due = previous + int64_t(double(deltaTime) * frequency);
        if (now < due) {
            clock.Sleep(due - now);
            now = clock.Counter();
        }
    }
    if (!started) {
        first = now;
        started = true;
    } else {
        lengths.push_back(double(now - previous) / frequency);
    }
    previous = now;
}

void PlaybackTiming::PlaybackEnds()
{
    if (!started) return;
    last = platform::GetClock().Counter();
    lengths.push_back(double(last - previous) / double(platform::GetClock().Frequency()));
}

double PlaybackTiming::Percentile(const std::vector<double>& sorted, double share)
{
    if (sorted.empty()) return 0.0;
    const size_t rank = size_t(std::ceil(share * double(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

void PlaybackTiming::Report(std::FILE* out) const
{
    std::vector<double> sorted = lengths;
    std::sort(sorted.begin(), sorted.end());
    const double seconds = started ? double(last - first) / double(platform::GetClock().Frequency()) : 0.0;
    const double rate = seconds > 0.0 ? double(sorted.size()) / seconds : 0.0;
    std::fprintf(out, "timedemo: %zu frames, %.2f s, %.1f fps, median %.2f ms, p95 %.2f ms\n", sorted.size(), seconds,
                 rate, Percentile(sorted, 0.5) * 1000.0, Percentile(sorted, 0.95) * 1000.0);
}
