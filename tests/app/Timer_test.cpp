#include <gtest/gtest.h>

#include <vector>

#include "app/CTimer.h"
#include "testsupport/FakeClock.h"

namespace {

constexpr double kMs = 1e6;  // fake counts per millisecond

struct Frame {
    int64_t start;
    float elapsed;
    float fps;
    int64_t spinReads;  // counter reads while locking
};

// Runs frames as the frame callback does: a new timer, the elapsed time, a
// cycle of workMs, the lock at target, the frame rate.
std::vector<Frame> RunFrames(FakeClock& clock, int count, double workMs, unsigned char target = 30)
{
    std::vector<Frame> frames;
    for (int i = 0; i < count; ++i) {
        CTimer timer;
        Frame frame{timer.startCount, timer.GetElapsedSeconds(1), 0.0f, 0};
        clock.Advance(static_cast<int64_t>(workMs * kMs));
        const int64_t readsBefore = clock.reads;
        timer.LockFPS(target);
        frame.spinReads = clock.reads - readsBefore;
        frame.fps = timer.GetFPS(1);
        frames.push_back(frame);
    }
    return frames;
}

double PeriodMs(const std::vector<Frame>& frames, size_t i)
{
    return static_cast<double>(frames[i + 1].start - frames[i].start) / kMs;
}

class Timer : public ::testing::Test {
protected:
    void SetUp() override { CTimer::ResetReferences(); }
    FakeClock clock;
};

TEST_F(Timer, FirstFrameMeasuresFromItsOwnStartAndLocksAFullThirtieth)
{
    const std::vector<Frame> frames = RunFrames(clock, 2, 2.0);
    EXPECT_LT(frames[0].elapsed, 0.0001f);
    EXPECT_NEAR(1000.0 / 30.0, PeriodMs(frames, 0), 0.05);
}

TEST_F(Timer, ShortCyclesAlternateShortAndLongFrames)
{
    const std::vector<Frame> frames = RunFrames(clock, 21, 2.0);
    for (size_t i = 1; i + 1 < frames.size(); ++i) {
        const double period = PeriodMs(frames, i);
        if (i % 2 == 1) {
            EXPECT_NEAR(2.0, period, 0.1) << "frame " << i << " should not wait";
        } else {
            EXPECT_NEAR(1000.0 / 30.0 - 2.0, period, 0.1) << "frame " << i << " should wait";
        }
        if (i + 2 < frames.size()) {
            EXPECT_GE(PeriodMs(frames, i) + PeriodMs(frames, i + 1), 1000.0 / 30.0);
        }
    }
    // The elapsed time handed to the next cycle and the rate measured at the
    // end of a frame follow the frame-to-frame periods, alternation included.
    for (size_t i = 1; i + 1 < frames.size(); ++i) {
        const double period = PeriodMs(frames, i);
        EXPECT_NEAR(period, frames[i + 1].elapsed * 1000.0, 0.05) << "frame " << i;
        EXPECT_NEAR(1000.0 / period, frames[i].fps, 1000.0 / period * 0.02) << "frame " << i;
    }
}

TEST_F(Timer, LongCyclesNeverWait)
{
    for (double workMs : {20.0, 40.0}) {
        CTimer::ResetReferences();
        const std::vector<Frame> frames = RunFrames(clock, 8, workMs);
        for (size_t i = 1; i + 1 < frames.size(); ++i) {
            EXPECT_NEAR(workMs, PeriodMs(frames, i), 0.05) << workMs << " ms, frame " << i;
            EXPECT_NEAR(workMs / 1000.0, frames[i + 1].elapsed, 0.0001);
        }
    }
}

TEST_F(Timer, TargetZeroLocksAsOne)
{
    const std::vector<Frame> frames = RunFrames(clock, 2, 2.0, 0);
    EXPECT_NEAR(1000.0, PeriodMs(frames, 0), 0.05);
}

TEST_F(Timer, LockSleepsThroughTheBulkOfItsWait)
{
    // Waiting 31 ms of a 2 ms cycle: all but the last millisecond is slept,
    // so the spin reads the counter about a thousand times at most.
    const std::vector<Frame> frames = RunFrames(clock, 11, 2.0);
    EXPECT_GT(clock.slept, static_cast<int64_t>(5 * 29 * kMs));
    for (const Frame& frame : frames) {
        EXPECT_LE(frame.spinReads * FakeClock::kReadCost, static_cast<int64_t>(1.1 * kMs));
    }
}

TEST_F(Timer, LockKeepsThePeriodWhenSleepsWakeLate)
{
    // Each sleep wakes half a millisecond late: the spin over the last
    // millisecond absorbs it, and a waiting frame still ends on the thirtieth.
    clock.oversleep = static_cast<int64_t>(0.5 * kMs);
    const std::vector<Frame> frames = RunFrames(clock, 11, 2.0);
    for (size_t i = 2; i + 1 < frames.size(); i += 2) {
        EXPECT_NEAR(1000.0 / 30.0 - 2.0, PeriodMs(frames, i), 0.1) << "frame " << i;
    }
}

}  // namespace
