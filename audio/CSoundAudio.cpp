/*
 * Plays a sample through the sound device, which holds the data until the destructor frees it.
 */
#include "audio/CSoundAudio.h"

#include "platform/SoundDevice.h"

CSoundAudio::CSoundAudio(const char* fileName, bool loop, int volume)
    : CAudio(fileName, loop, volume), sample(platform::GetSoundDevice().LoadSample(fileName)), channel(-1)
{
}

CSoundAudio::~CSoundAudio()
{
    platform::GetSoundDevice().FreeSample(sample);
}

void CSoundAudio::Play()
{
    // Overwrites the previous channel, so Stop cannot reach copies started earlier.
    channel = platform::GetSoundDevice().PlaySample(sample, volume, loop);
}

void CSoundAudio::Stop()
{
    platform::GetSoundDevice().StopChannel(channel, sample);
}
