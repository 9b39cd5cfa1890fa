#pragma once
#include <map>
#include <mutex>
#include <string>

#include "platform/SoundDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

// SDL2_mixer behind our sound interface. MIDI goes through the mixer's
// FluidSynth player with the first General MIDI sound font found among the
// system's usual places; without one the game has no music. Samples and songs
// may be loaded and played from two threads at once: the handles and the
// tables are kept under one lock, the loading itself runs outside it.
class SoundMixerDevice : public SoundDevice {
public:
    ~SoundMixerDevice() override;

    bool Open(int mixRate, int channelCount) override;
    std::string OpenError() const override { return openError_; }
    void Close() override;
    int LoadSample(const std::string& path) override;
    void FreeSample(int sample) override;
    int PlaySample(int sample, int volume, bool loop) override;
    void StopChannel(int channel, int sample) override;
    int LoadSong(const std::string& path) override;
    void SetSongLooping(int song, bool loop) override;
    void SetSongVolume(int song, int volume) override;
    void PlaySong(int song) override;
    void SetPaused(bool paused) override;
    void SetVolumeShares(int samplePercent, int songPercent) override;

private:
    struct Song {
        Mix_Music* music;
        bool loop;
        int volume;
    };
    bool IsOpen() const;
    // The rest are called with the lock held.
    Mix_Chunk* FindSample(int sample) const;
    Song* FindSong(int song);
    int SongVolume(const Song& song) const;

    // Guards everything below: the calls may come from two threads.
    mutable std::mutex mutex_;
    bool open_ = false;
    // SDL's audio is started, also after an Open that found no device: it
    // stops at Close, as stopping it waits for SDL's device watcher (up to
    // a tenth of a second), which an Open would otherwise add to the start.
    bool audioStarted_ = false;
    std::string openError_;
    bool haveSoundFont_ = false;
    // Handles keep counting across Close and Open, so a handle from before a
    // Close never names a later sound.
    int nextHandle_ = 1;
    std::map<int, Mix_Chunk*> samples_;
    std::map<int, Song> songs_;
    int playingSong_ = 0;
    int samplePercent_ = 100;
    int songPercent_ = 100;
};

}  // namespace platform
