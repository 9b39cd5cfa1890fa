#pragma once

// Something that can be played: a sample or a song. Owners delete the
// concrete type, never through this base.
class CAudio {
public:
    // Asks a concrete class's constructor to leave the file to its Load.
    struct LoadLater {};

    // fileName is read by the concrete class, not kept here.
    CAudio(const char* fileName, bool loop, int volume);
    CAudio(const CAudio&) = delete;
    CAudio& operator=(const CAudio&) = delete;

    virtual void Play() = 0;

    int volume;  // 0 to 255; the game uses 128 for effects, 32 for ambience and music
    bool loop;   // repeats until stopped

protected:
    ~CAudio() = default;
};
