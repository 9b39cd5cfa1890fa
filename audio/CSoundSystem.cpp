#include "audio/CSoundSystem.h"

#include <cstdio>

#include "platform/SoundDevice.h"

CSoundSystem::CSoundSystem()
{
    platform::SoundDevice& device = platform::GetSoundDevice();
    if (!device.Open(44100, 32)) {
        std::fprintf(stderr, "No sound: the sound device cannot be opened (%s)\n", device.OpenError().c_str());
    }
}

CSoundSystem::~CSoundSystem()
{
    platform::GetSoundDevice().Close();
}
