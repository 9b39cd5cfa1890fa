#include "audio/CMusicAudio.h"

#include "platform/SoundDevice.h"

CMusicAudio::CMusicAudio(const char* fileName, bool loop, int volume) : CMusicAudio(fileName, loop, volume, LoadLater{})
{
    Load();
}

CMusicAudio::CMusicAudio(const char* fileName_, bool loop, int volume, LoadLater)
    : CAudio(fileName_, loop, volume), song(0), fileName(fileName_)
{
}

void CMusicAudio::Load()
{
    if (fileName.empty()) return;
    song = platform::GetSoundDevice().LoadSong(fileName);
    fileName.clear();
    platform::GetSoundDevice().SetSongLooping(song, loop);
}

void CMusicAudio::Play()
{
    platform::GetSoundDevice().SetSongVolume(song, volume);
    platform::GetSoundDevice().PlaySong(song);
}
