#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

// The pace of a demo's playback: at the pace it was recorded (each frame
// starts its recorded frame time after the one before, as far as the
// machine keeps up), or as fast as the machine draws, each frame's length
// kept for the timedemo's figures.
class PlaybackTiming {
public:
    enum class Pace { kRecorded, kAsFastAsItDraws };
    explicit PlaybackTiming(Pace pace) : pace(pace) {}

    // A frame of the level starts now; at the recorded pace it first waits
    // until deltaTime (seconds) has passed since the previous one started.
    void FrameStarts(float deltaTime);
    // The last frame has ended.
    void PlaybackEnds();

    // The timedemo's line: the frames, the seconds, the frames per second,
    // and the median and 95th percentile of the frame times.
    void Report(std::FILE* out) const;

    // The value below which the given share (0 to 1) of the sorted times
    // lies, by the nearest rank.
    static double Percentile(const std::vector<double>& sorted, double share);

private:
    const Pace pace;
    bool started = false;
    int64_t first = 0;            // counter at the first frame's start
    int64_t previous = 0;         // counter at the previous frame's start
    int64_t last = 0;             // counter at the end of the last frame
    std::vector<double> lengths;  // seconds from one frame's start to the next's
};
