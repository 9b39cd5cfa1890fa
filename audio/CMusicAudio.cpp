/*
 * Loads a song through the sound device and passes on its volume at each Play, so a changed volume
 * counts from then.
 */
#include "audio/CMusicAudio.h"

#include "platform/SoundDevice.h"

CMusicAudio::CMusicAudio(const char* fileName, bool loop, int volume)
    : CAudio(fileName, loop, volume), song(platform::GetSoundDevice().LoadSong(fileName))
{
    platform::GetSoundDevice().SetSongLooping(song, loop);
}

void CMusicAudio::Play()
{
    platform::GetSoundDevice().SetSongVolume(song, volume);
    platform::GetSoundDevice().PlaySong(song);
}
