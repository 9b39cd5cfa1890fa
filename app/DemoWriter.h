#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameInput.h"

// Records a game into a demo file (DemoFormat.h) as it is played. The file
// is made the standard way, a temporary file beside it synced and renamed
// over any old one, so it is never seen without its header; from then on
// every frame is flushed to the system as it is written, so that a game
// killed while it records leaves a demo that plays up to where it stopped.
class DemoWriter {
public:
    // Creates the file with its header; on failure returns null and says why
    // in error (the system's reason).
    static std::unique_ptr<DemoWriter> Create(const std::string& path, const char* gameVersion, bool relaxed,
                                              std::string& error);
    ~DemoWriter();
    DemoWriter(const DemoWriter&) = delete;
    DemoWriter& operator=(const DemoWriter&) = delete;

    // The frame's events, its second where it changed, then its frame line.
    void Write(const FrameInput& frame);
    // What came after the last frame, the end line with the frames written
    // and the state hash, then syncs and closes the file.
    void Finish(const std::vector<LevelEvent>& trailing, uint64_t stateHash);

    uint64_t Frames() const { return frames; }
    // Empty while every write went through; else the first failure's reason.
    const std::string& Error() const { return error; }

private:
    explicit DemoWriter(std::FILE* file) : file(file) {}
    void WriteEvents(const std::vector<LevelEvent>& events);
    void Flush();

    std::FILE* file;
    uint64_t frames = 0;
    bool secondWritten = false;
    int64_t lastSecond = 0;
    std::string error;
};
