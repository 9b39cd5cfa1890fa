#pragma once

// What the player chooses and the game keeps between runs (SettingsFile).
// The defaults are the game as it always plays: an 800 x 600 window, the
// game's own pace, full loudness.
struct Settings {
    bool fullScreen = false;
    // The Glomper rests a whole cycle under ground after each dive.
    bool relaxedPace = false;
    // Percent of the game's own loudness, for the samples and for the song.
    int soundVolume = 100;
    int musicVolume = 100;

    bool operator==(const Settings& other) const;
    bool operator!=(const Settings& other) const { return !(*this == other); }
};

// The volumes step down by this much a key press, and from 0 back to 100.
constexpr int kVolumeStep = 25;
int NextVolumeDown(int percent);
