#pragma once
#include <string>

#include "audio/CAudio.h"

// A MIDI song, loaded once and kept for the whole run. Without music support
// (no sound font, no device) it plays nothing.
class CMusicAudio final : public CAudio {
public:
    // Loads fileName at once.
    CMusicAudio(const char* fileName, bool loop, int volume);
    // Only names fileName: Load reads it, and until then the song plays nothing.
    CMusicAudio(const char* fileName, bool loop, int volume, LoadLater);

    // Loads the named file; a second call does nothing.
    void Load();

    void Play() override;

    int song;  // the sound device's handle, 0 when the load failed

private:
    std::string fileName;  // until Load, which empties it
};
