/*
 * Keeps the player's settings in a text file, as strictly read as it is plainly written.
 * SettingsFilePath finds the place, LoadSettings trims and splits each line and passes name and
 * value to ParseLine, and SaveSettings writes the same names and pace words back. A name added to
 * one side must be added to the other, or the next load rejects the whole file.
 */
#include "app/Settings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

constexpr const char* kOwnPace = "own";
constexpr const char* kRelaxedPace = "relaxed";

std::string Trim(const std::string& text)
{
    // The carriage return is among the trimmed characters, so a file with Windows line ends reads
    // the same.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool ParseFlag(const std::string& value, bool& flag)
{
    if (value != "0" && value != "1") return false;
    flag = value == "1";
    return true;
}

bool ParsePercent(const std::string& value, int& percent)
{
    // Digits alone, at most three, so atoi cannot overflow or meet a sign: "075" gives 75, while
    // "-5", "101" and an empty value are refused and leave percent as it was.
    if (value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos) return false;
    const int number = std::atoi(value.c_str());
    if (number > 100) return false;
    percent = number;
    return true;
}

bool ParseLine(const std::string& name, const std::string& value, Settings& settings)
{
    if (name == "fullscreen") return ParseFlag(value, settings.fullScreen);
    if (name == "pace") {
        if (value != kOwnPace && value != kRelaxedPace) return false;
        settings.relaxedPace = value == kRelaxedPace;
        return true;
    }
    if (name == "sound") return ParsePercent(value, settings.soundVolume);
    if (name == "music") return ParsePercent(value, settings.musicVolume);
    return false;
}

}  // namespace

bool Settings::operator==(const Settings& other) const
{
    return fullScreen == other.fullScreen && relaxedPace == other.relaxedPace && soundVolume == other.soundVolume &&
           musicVolume == other.musicVolume;
}

// Subtracting 1 before the integer division makes a multiple of 25 drop a whole step: 100 gives 99
// / 25 * 25 = 75. A value between steps falls to the next one below, 60 to 50, and 25 goes to 0.
int NextVolumeDown(int percent) { return percent <= 0 ? 100 : (percent - 1) / kVolumeStep * kVolumeStep; }

std::string SettingsFilePath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path folder;
    // A relative XDG_CONFIG_HOME counts as unset, so the file's place never depends on the working
    // directory.
    if (config && std::filesystem::path(config).is_absolute()) {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return "";
        folder = std::filesystem::path(home) / ".config";
    }
    return (folder / "glomper" / "settings").string();
}

Settings LoadSettings(const std::string& path)
{
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "No settings in %s: the game starts with its defaults.\n", path.c_str());
        return Settings{};
    }
    // Starts from the defaults, so a name the file leaves out keeps its default; of a repeated
    // name the last line wins.
    Settings settings;
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        const std::string text = Trim(line);
        if (text.empty() || text[0] == '#') continue;
        const auto equals = text.find('=');
        if (equals == std::string::npos ||
            !ParseLine(Trim(text.substr(0, equals)), Trim(text.substr(equals + 1)), settings)) {
            std::fprintf(stderr, "The settings in %s are broken at line %d: the game starts with its defaults.\n",
                         path.c_str(), number);
            // Returns fresh defaults, not the values read so far, so a broken file is never half
            // applied.
            return Settings{};
        }
    }
    if (file.bad()) {
        std::fprintf(stderr, "The settings in %s cannot be read: the game starts with its defaults.\n", path.c_str());
        return Settings{};
    }
    return settings;
}

bool SaveSettings(const Settings& settings, const std::string& path)
{
    std::error_code error;
    // The error is not examined here: without the folder the file cannot be opened, and the check
    // after closing reports that.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ostringstream text;
    text << "# The Glomper's settings, written whenever one changes in the game.\n"
         << "fullscreen = " << (settings.fullScreen ? 1 : 0) << "\n"
         << "pace = " << (settings.relaxedPace ? kRelaxedPace : kOwnPace) << "\n"
         << "sound = " << settings.soundVolume << "\n"
         << "music = " << settings.musicVolume << "\n";
    std::ofstream file(path, std::ios::trunc);
    file << text.str();
    // Closing flushes the buffer, so a write that fails only then still shows in the check below.
    file.close();
    if (!file) {
        std::fprintf(stderr, "The settings cannot be written to %s.\n", path.c_str());
        return false;
    }
    return true;
}
