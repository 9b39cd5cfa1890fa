#include "platform/SoundMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/LoadFailure.h"
#include "platform/QuietAlsaMessages.h"
#include "platform/SdlSubSystem.h"

namespace platform {
namespace {

// Where Debian's General MIDI sound fonts are installed, best first.
const char* const kSoundFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/soundfonts/default.sf2",
    "/usr/share/soundfonts/FluidR3_GM.sf2",
};

bool Readable(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

// Names the sound file the mixer could not load and why: the file's own
// state where that explains it, else the mixer's word.
void ReportSoundFailure(const std::string& path)
{
    std::string problem;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        // An empty file opens without error, so only reading a byte tells it from one in an
        // unknown format.
        const bool empty = std::fgetc(file) == EOF;
        std::fclose(file);
        problem = empty ? std::string(load_problem::kTruncated) + " (empty)"
                        : std::string(load_problem::kUnknownSound) + " (" + Mix_GetError() + ")";
    } else {
        // errno still holds the reason fopen failed; a library call placed before this could
        // overwrite it.
        problem = ErrnoProblem(errno);
    }
    ReportLoadFailure(path, problem);
}

// Our volumes run from 0 to 255, the mixer's from 0 to MIX_MAX_VOLUME (128).
int MixerVolume(int volume)
{
    // Adding 127 rounds to the nearest step: 255 gives 128, and 1 gives (128 + 127) / 255 = 1, so
    // the quietest request is not lost to 0.
    return (std::clamp(volume, 0, 255) * MIX_MAX_VOLUME + 127) / 255;
}

}  // namespace

SoundMixerDevice::~SoundMixerDevice()
{
    Close();
}

bool SoundMixerDevice::Open(int mixRate, int channelCount)
{
    const std::lock_guard<std::mutex> hold(mutex_);
    if (open_) return true;
    // SDL's reason says why no device opened; ALSA's own lines on the way
    // to it would only repeat it at length.
    const QuietAlsaMessages quiet;
    if (!audioStarted_ && !StartSdlSubSystem(SDL_INIT_AUDIO)) {
        openError_ = SDL_GetError();
        return false;
    }
    audioStarted_ = true;
    Mix_Init(MIX_INIT_MID);
    if (Mix_OpenAudio(mixRate, AUDIO_S16SYS, 2, 1024) != 0) {
        openError_ = Mix_GetError();
        Mix_Quit();
        return false;
    }
    Mix_AllocateChannels(channelCount);
    Mix_MasterVolume(MIX_MAX_VOLUME * samplePercent_ / 100);
    haveSoundFont_ = false;
    for (const char* path : kSoundFonts) {
        if (Readable(path)) {
            Mix_SetSoundFonts(path);
            haveSoundFont_ = true;
            break;
        }
    }
    open_ = true;
    return true;
}

void SoundMixerDevice::Close()
{
    const std::lock_guard<std::mutex> hold(mutex_);
    if (open_) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& entry : songs_) Mix_FreeMusic(entry.second.music);
        for (auto& entry : samples_) Mix_FreeChunk(entry.second);
        songs_.clear();
        samples_.clear();
        playingSong_ = 0;
        Mix_CloseAudio();
        Mix_Quit();
        open_ = false;
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
}

bool SoundMixerDevice::IsOpen() const
{
    const std::lock_guard<std::mutex> hold(mutex_);
    return open_;
}

Mix_Chunk* SoundMixerDevice::FindSample(int sample) const
{
    const auto found = samples_.find(sample);
    return found == samples_.end() ? nullptr : found->second;
}

SoundMixerDevice::Song* SoundMixerDevice::FindSong(int song)
{
    const auto found = songs_.find(song);
    return found == songs_.end() ? nullptr : &found->second;
}

int SoundMixerDevice::LoadSample(const std::string& path)
{
    if (!IsOpen()) return 0;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        ReportSoundFailure(path);
        return 0;
    }
    const std::lock_guard<std::mutex> hold(mutex_);
    const int handle = nextHandle_++;
    samples_[handle] = chunk;
    return handle;
}

void SoundMixerDevice::FreeSample(int sample)
{
    const std::lock_guard<std::mutex> hold(mutex_);
    Mix_Chunk* chunk = FindSample(sample);
    if (!chunk) return;
    Mix_FreeChunk(chunk);  // also halts the channels still playing it
    samples_.erase(sample);
}

int SoundMixerDevice::PlaySample(int sample, int volume, bool loop)
{
    const std::lock_guard<std::mutex> hold(mutex_);
    Mix_Chunk* chunk = FindSample(sample);
    if (!chunk) return -1;
    // The volume goes on the free channel before it starts, so the first
    // mixed block already has the right loudness.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return -1;
    Mix_Volume(channel, MixerVolume(volume));
    return Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SoundMixerDevice::StopChannel(int channel, int sample)
{
    const std::lock_guard<std::mutex> hold(mutex_);
    Mix_Chunk* chunk = FindSample(sample);
    if (!chunk || channel < 0 || channel >= Mix_AllocateChannels(-1)) return;
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) Mix_HaltChannel(channel);
}

int SoundMixerDevice::LoadSong(const std::string& path)
{
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        if (!open_ || !haveSoundFont_) return 0;
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        ReportSoundFailure(path);
        return 0;
    }
    const std::lock_guard<std::mutex> hold(mutex_);
    const int handle = nextHandle_++;
    songs_[handle] = Song{music, false, 255};
    return handle;
}

void SoundMixerDevice::SetSongLooping(int song, bool loop)
{
    const std::lock_guard<std::mutex> hold(mutex_);
    if (Song* s = FindSong(song)) s->loop = loop;
}

void SoundMixerDevice::SetSongVolume(int song, int volume)
{
    const std::lock_guard<std::mutex> hold(mutex_);
    Song* s = FindSong(song);
    if (!s) return;
    s->volume = volume;
    if (playingSong_ == song) Mix_VolumeMusic(SongVolume(*s));
}

void SoundMixerDevice::PlaySong(int song)
{
    const std::lock_guard<std::mutex> hold(mutex_);
    Song* s = FindSong(song);
    if (!s) return;
    Mix_VolumeMusic(SongVolume(*s));
    // The mixer counts plays: -1 repeats for ever, 1 plays once.
    if (Mix_PlayMusic(s->music, s->loop ? -1 : 1) == 0) playingSong_ = song;
}

int SoundMixerDevice::SongVolume(const Song& song) const
{
    // At volume 255 and a share of 50 this gives 128 * 50 / 100 = 64.
    return MixerVolume(song.volume) * songPercent_ / 100;
}

void SoundMixerDevice::SetPaused(bool paused)
{
    const std::lock_guard<std::mutex> hold(mutex_);
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void SoundMixerDevice::SetVolumeShares(int samplePercent, int songPercent)
{
    const std::lock_guard<std::mutex> hold(mutex_);
    samplePercent_ = std::clamp(samplePercent, 0, 100);
    songPercent_ = std::clamp(songPercent, 0, 100);
    if (!open_) return;
    Mix_MasterVolume(MIX_MAX_VOLUME * samplePercent_ / 100);
    if (Song* s = FindSong(playingSong_)) Mix_VolumeMusic(SongVolume(*s));
}

}  // namespace platform
