#include "app/Settings.h"

bool Settings::operator==(const Settings& other) const
{
    return fullScreen == other.fullScreen && relaxedPace == other.relaxedPace && soundVolume == other.soundVolume &&
           musicVolume == other.musicVolume;
}

// Subtracting 1 before the integer division makes a multiple of 25 drop a whole step: 100 gives 99
// / 25 * 25 = 75. A value between steps falls to the next one below, 60 to 50, and 25 goes to 0.
int NextVolumeDown(int percent) { return percent <= 0 ? 100 : (percent - 1) / kVolumeStep * kVolumeStep; }
