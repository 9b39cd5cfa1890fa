/*
 * Routes sound calls to an installed replacement or else to the mixer, which is built on the first
 * GetSoundDevice call even while a replacement is set.
 */
#include "platform/SoundDevice.h"

#include "platform/SoundMixerDevice.h"

namespace platform {
namespace {

SoundDevice*& Installed()
{
    static SoundDevice* device = nullptr;
    return device;
}

}  // namespace

SoundDevice& GetSoundDevice()
{
    static SoundMixerDevice mixer;
    return Installed() ? *Installed() : mixer;
}

SoundDevice* SetSoundDevice(SoundDevice* device)
{
    SoundDevice* previous = Installed();
    Installed() = device;
    return previous;
}

}  // namespace platform
