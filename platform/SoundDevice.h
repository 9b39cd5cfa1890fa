#pragma once
#include <string>

// The sound output the game's audio classes play through: mixed sample
// channels and one MIDI song at a time. Handles are small positive numbers,
// 0 meaning "none"; every call accepts 0 or a stale handle and then does
// nothing, so a failed load or a device that never opened stays silent
// without harm. Tests install a recording device in place of the real one.
// Once Open has returned, samples and songs may be loaded and played from two
// threads at once (the level loads its song beside its samples); Open and
// Close come alone.
namespace platform {

class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // Opens the output with the mixing rate in Hz and the number of sample
    // channels; false when no audio device can be opened.
    virtual bool Open(int mixRate, int channelCount) = 0;
    // Why the last Open failed, in the sound system's own words.
    virtual std::string OpenError() const { return "no reason given"; }
    // Stops everything, frees what is still loaded and closes the output.
    virtual void Close() = 0;

    // A WAV file; 0 when it cannot be read or the output is not open.
    virtual int LoadSample(const std::string& path) = 0;
    virtual void FreeSample(int sample) = 0;
    // Starts sample on a free channel at volume 0 to 255, once or repeating
    // until stopped; returns the channel, or -1 when none is free.
    virtual int PlaySample(int sample, int volume, bool loop) = 0;
    // Stops channel if it is still playing sample; a channel that has since
    // gone on to another sound is left alone.
    virtual void StopChannel(int channel, int sample) = 0;

    // A standard MIDI file; 0 when it cannot be read, the output is not open
    // or no General MIDI sound font is installed.
    virtual int LoadSong(const std::string& path) = 0;
    virtual void SetSongLooping(int song, bool loop) = 0;
    // Volume 0 to 255.
    virtual void SetSongVolume(int song, int volume) = 0;
    // Starts song from its beginning in place of any song playing.
    virtual void PlaySong(int song) = 0;

    // Holds every playing sample and the song where they are (true) or lets
    // them go on from there (false). A device without output ignores it.
    virtual void SetPaused(bool) {}
    // The player's loudness, in percent of the volumes the calls above ask
    // for: one share for all samples, one for the song. Kept across Close
    // and Open. A device without output ignores it.
    virtual void SetVolumeShares(int /*samplePercent*/, int /*songPercent*/) {}
};

// The device the game plays through: SDL2_mixer unless a test installed another.
SoundDevice& GetSoundDevice();
// Installs device (not owned); nullptr restores the real one. Returns the previous one.
SoundDevice* SetSoundDevice(SoundDevice* device);

}  // namespace platform
