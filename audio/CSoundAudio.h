#pragma once
#include "audio/CAudio.h"

// A WAV sample, loaded once. Every Play starts another copy on a free
// channel, so one sound shared by many creatures can sound several times at
// once. A file that cannot be loaded leaves a sound that plays nothing.
class CSoundAudio final : public CAudio {
public:
    CSoundAudio(const char* fileName, bool loop, int volume);
    ~CSoundAudio();

    void Play() override;
    // Stops the copy started by the latest Play, if it still sounds; copies
    // of other sounds are never cut.
    void Stop();

    int sample;   // the sound device's handle, 0 when the load failed
    int channel;  // channel of the latest Play, -1 before the first

};
