#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameInput.h"
#include "app/PlaybackTiming.h"

class DemoReader;
class DemoWriter;
struct HeldKeys;
namespace platform {
struct GamepadState;
}

// The one way into a frame of the level from outside the game. A live game
// takes each frame's input from the clock, the held keys, the controller and
// the events the input callbacks noted; a recorded one writes it to a demo
// as well; a played-back one takes it from the demo alone, so that the live
// keys and the clock no longer reach the level.
class LevelInputs {
public:
    LevelInputs();
    ~LevelInputs();

    // From the next frame on, records every frame into writer (a new file,
    // named file in messages).
    void RecordTo(std::unique_ptr<DemoWriter> writer, const std::string& file);
    // From the next frame on, takes every frame from reader, at its pace.
    void PlayFrom(std::unique_ptr<DemoReader> reader, const std::string& file, PlaybackTiming::Pace pace);
    bool Playing() const { return reader != nullptr; }

    // An event that reached the level from the live input, taken into the
    // next frame's input (and so into the recording).
    void Note(const LevelEvent& event);

    // The input of the next frame. Live: the measured frame time, the
    // clock's calendar second, the held arrows and the sticks as they are,
    // the events noted since the last frame (already acted on). Playing: the
    // demo's next frame and the events before it, for the caller to act on;
    // false once the demo is over (at its end input.events holds what came
    // after its last frame).
    bool Take(float deltaTime, const HeldKeys& keys, const platform::GamepadState& pad, FrameInput& input);

    // The frames of the level taken so far.
    uint64_t Frames() const { return frames; }

    // Ends a recording or a playback given the state the level is in: writes
    // the recording's end; prints "demo: N frames, state HASH" and, for a
    // timedemo, its figures. A fault (a demo cut short or damaged, a playback
    // that ended in another state than its recording, a recording that could
    // not be written) is one line on stderr naming the file. Returns the exit
    // status: 1 after a fault, else 0. A live game prints nothing.
    int Finish(uint64_t stateHash);

private:
    std::unique_ptr<DemoWriter> writer;
    std::unique_ptr<DemoReader> reader;
    std::string file;
    std::optional<PlaybackTiming> timing;
    bool timed = false;  // a timedemo: its figures are printed at the end
    bool over = false;   // the demo's last frame was played
    std::vector<LevelEvent> noted;
    uint64_t frames = 0;
};
