#include "audio/CSoundAudio.h"

#include "platform/SoundDevice.h"

CSoundAudio::CSoundAudio(const char* fileName, bool loop, int volume) : CSoundAudio(fileName, loop, volume, LoadLater{})
{
    Load();
}

CSoundAudio::CSoundAudio(const char* fileName_, bool loop, int volume, LoadLater)
    : CAudio(fileName_, loop, volume), sample(0), channel(-1), fileName(fileName_)
{
}

CSoundAudio::~CSoundAudio()
{
    platform::GetSoundDevice().FreeSample(sample);
}

void CSoundAudio::Load()
{
    if (fileName.empty()) return;
    sample = platform::GetSoundDevice().LoadSample(fileName);
    fileName.clear();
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
