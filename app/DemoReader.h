#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "app/FrameInput.h"

// Plays a demo file (DemoFormat.h) back frame by frame, reading it as it
// goes: a long game is never held in memory whole.
class DemoReader {
public:
    // Opens the file and reads its header; on failure returns null and says
    // what is wrong in error (the system's reason, not a demo, another
    // format version, cut short in its header).
    static std::unique_ptr<DemoReader> Open(const std::string& path, std::string& error);
    ~DemoReader();
    DemoReader(const DemoReader&) = delete;
    DemoReader& operator=(const DemoReader&) = delete;

    enum class Step {
        kFrame,  // frame holds the next frame and the events before it
        kEnd,    // the end line: frame.events holds what came after the last frame
        kFault,  // cut short or damaged here; Fault() says which
    };
    Step Next(FrameInput& frame);

    bool StartsRelaxed() const { return relaxed; }
    const std::string& GameVersion() const { return gameVersion; }
    uint64_t FramesRead() const { return frames; }
    // From the end line: the frames and the state the recording ended with.
    uint64_t RecordedFrames() const { return recordedFrames; }
    uint64_t RecordedHash() const { return recordedHash; }
    const std::string& Fault() const { return fault; }

private:
    explicit DemoReader(std::FILE* file) : file(file) {}
    // The next line without its newline; false at the end of the file or at
    // a line cut short or too long, with fault set for the two.
    bool ReadLine(char* line);
    bool ReadHeader(std::string& error);
    Step Fail(const std::string& what);

    std::FILE* file;
    int lineNumber = 0;
    bool relaxed = false;
    std::string gameVersion;
    int64_t second = 0;
    bool secondRead = false;
    uint64_t frames = 0;
    uint64_t recordedFrames = 0;
    uint64_t recordedHash = 0;
    std::string fault;
};
