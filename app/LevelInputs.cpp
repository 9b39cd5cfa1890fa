#include "app/LevelInputs.h"

#include <cinttypes>
#include <cstdio>

#include "app/DemoReader.h"
#include "app/DemoWriter.h"
#include "app/HeldKeys.h"
#include "platform/Clock.h"
#include "platform/Gamepad.h"

LevelInputs::LevelInputs() = default;
LevelInputs::~LevelInputs() = default;

void LevelInputs::RecordTo(std::unique_ptr<DemoWriter> demo, const std::string& name)
{
    writer = std::move(demo);
    file = name;
}

void LevelInputs::PlayFrom(std::unique_ptr<DemoReader> demo, const std::string& name, PlaybackTiming::Pace pace)
{
    reader = std::move(demo);
    file = name;
    timing.emplace(pace);
    timed = pace == PlaybackTiming::Pace::kAsFastAsItDraws;
}

void LevelInputs::Note(const LevelEvent& event)
{
    if (!reader) noted.push_back(event);
}

bool LevelInputs::Take(float deltaTime, const HeldKeys& keys, const platform::GamepadState& pad, FrameInput& input)
{
    if (reader) {
        if (over) return false;
        if (reader->Next(input) != DemoReader::Step::kFrame) {
            over = true;
            timing->PlaybackEnds();
            return false;
        }
        timing->FrameStarts(input.deltaTime);
        ++frames;
        return true;
    }
    input = FrameInput{};
    input.deltaTime = deltaTime;
    input.second = platform::GetClock().Seconds();
    input.up = keys.up;
    input.down = keys.down;
    input.left = keys.left;
    input.right = keys.right;
    input.padConnected = pad.connected;
    if (pad.connected) {
        input.leftX = pad.leftX;
        input.leftY = pad.leftY;
        input.rightX = pad.rightX;
        input.rightY = pad.rightY;
    }
    input.events.swap(noted);
    noted.clear();
    if (writer) writer->Write(input);
    ++frames;
    return true;
}

int LevelInputs::Finish(uint64_t stateHash)
{
    if (!writer && !reader) return 0;
    std::printf("demo: %" PRIu64 " frames, state %016" PRIx64 "\n", frames, stateHash);
    int status = 0;
    if (writer) {
        writer->Finish(noted, stateHash);
        if (!writer->Error().empty()) {
            std::fprintf(stderr, "glomper: %s: cannot be written: %s\n", file.c_str(), writer->Error().c_str());
            status = 1;
        }
        writer.reset();
        return status;
    }
    if (!over) timing->PlaybackEnds();
    if (timed) timing->Report(stdout);
    if (!reader->Fault().empty()) {
        std::fprintf(stderr, "glomper: %s: %s\n", file.c_str(), reader->Fault().c_str());
        status = 1;
    } else if (over && stateHash != reader->RecordedHash()) {
        std::fprintf(stderr, "glomper: %s: the playback ends in state %016" PRIx64 ", the recording in %016" PRIx64 "\n",
                     file.c_str(), stateHash, reader->RecordedHash());
        status = 1;
    }
    return status;
}
