#pragma once
#include "audio/CAudio.h"

// A MIDI song, loaded once and kept for the whole run. Without music support
// (no sound font, no device) it plays nothing.
class CMusicAudio final : public CAudio {
public:
    CMusicAudio(const char* fileName, bool loop, int volume);

    void Play() override;

    int song;  // the sound device's handle, 0 when the load failed
};
