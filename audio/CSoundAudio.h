#pragma once
#include <string>

#include "audio/CAudio.h"

// A WAV sample, loaded once. Every Play starts another copy on a free
// channel, so one sound shared by many creatures can sound several times at
// once. A file that cannot be loaded leaves a sound that plays nothing.
class CSoundAudio final : public CAudio {
public:
    // Loads fileName at once.
    CSoundAudio(const char* fileName, bool loop, int volume);
    // Only names fileName: Load reads it. Until then the sound plays nothing,
    // which lets a worker load it while the owner hands the sound out.
    CSoundAudio(const char* fileName, bool loop, int volume, LoadLater);
    ~CSoundAudio();

    // Loads the named file; a second call does nothing.
    void Load();

    void Play() override;
    // Stops the copy started by the latest Play, if it still sounds; copies
    // of other sounds are never cut.
    void Stop();

    int sample;   // the sound device's handle, 0 when the load failed
    int channel;  // channel of the latest Play, -1 before the first

private:
    std::string fileName;  // until Load, which empties it
};
