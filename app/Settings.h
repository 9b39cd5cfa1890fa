#pragma once
#include <string>

// What the player chooses and the game keeps between runs, in one small text
// file of "name = value" lines. The defaults are the game as it always plays:
// an 800 x 600 window, the game's own pace, full loudness.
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

// "$XDG_CONFIG_HOME/glomper/settings"; without an absolute XDG_CONFIG_HOME,
// "$HOME/.config/glomper/settings". Empty when HOME is not set either.
std::string SettingsFilePath();

// The settings in path. A missing file, one that cannot be read, or one with
// a line the game does not understand gives the defaults, with one line on
// stderr that names the file.
Settings LoadSettings(const std::string& path);

// Writes the settings to path, making its folder first. False, with one line
// on stderr, when that fails; the game plays on with what it has.
bool SaveSettings(const Settings& settings, const std::string& path);
