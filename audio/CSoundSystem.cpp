#include "audio/CSoundSystem.h"

#include <cstdio>

#include "platform/SoundDevice.h"

CSoundSystem::CSoundSystem()
{
    if (!platform::GetSoundDevice().Open(44100, 32)) {
        // The game's fixed console line for a sound device that does not open.
        std::printf("Error initializing FMOD.\n");
        std::fflush(stdout);
    }
}

CSoundSystem::~CSoundSystem()
{
    platform::GetSoundDevice().Close();
}
