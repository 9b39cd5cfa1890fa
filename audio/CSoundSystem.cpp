#include "audio/CSoundSystem.h"

#include <cstdio>

#include "platform/SoundDevice.h"

CSoundSystem::CSoundSystem()
{
    if (!platform::GetSoundDevice().Open(44100, 32)) {
        // The game's historic wording, kept although the library is another.
        std::printf("Error initializing FMOD.\n");
        std::fflush(stdout);
    }
}

CSoundSystem::~CSoundSystem()
{
    platform::GetSoundDevice().Close();
}
