// The settings file: what each content gives, what the game writes, where it lives.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Settings.h"
#include "testsupport/TempDir.h"

namespace {

// Writes settings files into a temporary folder and checks what LoadSettings returns and prints,
// what SaveSettings leaves behind, which path SettingsFilePath picks and how NextVolumeDown steps.
// The load and failed-save tests capture stderr around the call, then expect either silence or
// exactly one line that names the path. The path test swaps environment variables through
// ScopedEnv, which puts the old values back.
void Write(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // load. Opening truncates, which lets the cases reuse one path.
    std::ofstream(path) << text;
}

Settings Make(bool fullScreen, bool relaxed, int sound, int music)
{
    Settings s;
    s.fullScreen = fullScreen;
    s.relaxedPace = relaxed;
    s.soundVolume = sound;
    s.musicVolume = music;
    return s;
}

// Sets an environment variable for the test's lifetime (unset when value is null).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = getenv(name)) {
            had_ = true;
            // Copied, because the pointer from getenv may stop being valid once setenv changes the
            // variable.
            old_ = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    // Tells a variable that was unset from one that was set but empty, so each is restored as it
    // was.
    bool had_ = false;
    std::string old_;
};

TEST(SettingsFile, EachContentGivesItsSettingsOrTheDefaultsWithOneLine)
{
    // The case that gives only music expects the other values at their defaults: both flags off
    // and sound 100.
    const Settings defaults;
    const struct {
        const char* content;
        Settings expected;
        bool complains;
    } cases[] = {
        {"fullscreen = 1\npace = relaxed\nsound = 50\nmusic = 0\n", Make(true, true, 50, 0), false},
        {"# a comment\n\n  music=75  \r\n", Make(false, false, 100, 75), false},
        {"pace = own\nsound = 100\n", defaults, false},
        {"", defaults, false},
        {"fullscreen = yes\n", defaults, true},
        {"pace = fast\n", defaults, true},
        {"sound = 101\n", defaults, true},
        {"sound = -5\n", defaults, true},
        {"music = \n", defaults, true},
        {"volume = 50\n", defaults, true},
        {"fullscreen 1\n", defaults, true},
        // A good line before the broken one does not stay: all or nothing.
        {"fullscreen = 1\nsound = loud\n", defaults, true},
        {"\x7f\x45\x4c\x46\x01\x02", defaults, true},
    };
    testsupport::TempDir folder;
    const std::string path = folder.File("settings");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        Write(path, c.content);
        // Capture covers only the load. Fetching the text ends it, so it must be fetched before
        // the next case starts another capture.
        testing::internal::CaptureStderr();
        const Settings got = LoadSettings(path);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(got == c.expected);
        if (c.complains) {
            EXPECT_NE(std::string::npos, err.find(path));
            EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
        } else {
            EXPECT_EQ("", err);
        }
    }
}

TEST(SettingsFile, AMissingFileGivesTheDefaultsWithOneLine)
{
    testsupport::TempDir folder;
    // The second path exists but is the folder itself, so it cannot be read as a file.
    for (const std::string& path : {folder.File("none"), folder.Path().string()}) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(LoadSettings(path) == Settings{});
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, err.find(path));
        EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
    }
}

TEST(SettingsFile, WhatIsSavedIsReadBackAndTheFolderIsMade)
{
    testsupport::TempDir folder;
    // Neither folder exists at the first save; the later saves find both there and replace the
    // file.
    const std::string path = folder.File("glomper/deeper/settings");
    for (const Settings& s : {Make(true, true, 25, 75), Make(false, false, 0, 100), Settings{}}) {
        // Stops here on failure, since the load would otherwise read a missing file or the
        // previous round's values.
        ASSERT_TRUE(SaveSettings(s, path));
        testing::internal::CaptureStderr();
        EXPECT_TRUE(LoadSettings(path) == s);
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
    }
}

TEST(SettingsFile, AFolderThatCannotBeMadeFailsWithOneLine)
{
    testsupport::TempDir folder;
    // A plain file takes the name the folder would need, so creating it fails whatever the user's
    // permissions.
    Write(folder.File("plain"), "a file, not a folder");
    const std::string path = folder.File("plain/settings");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveSettings(Settings{}, path));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find(path));
    EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
}

TEST(SettingsFile, LivesUnderTheConfigHomeOrHomesConfig)
{
    const struct {
        const char* xdg;
        const char* home;
        std::string expected;
    } cases[] = {
        {"/x/config", "/home/p", "/x/config/glomper/settings"},
        {nullptr, "/home/p", "/home/p/.config/glomper/settings"},
        {"", "/home/p", "/home/p/.config/glomper/settings"},
        // A relative folder is no config home.
        {"relative/config", "/home/p", "/home/p/.config/glomper/settings"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)"));
        // Both variables are set or unset in every case, so the machine's own values cannot leak
        // in.
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(c.expected, SettingsFilePath());
    }
}

TEST(SettingsVolume, StepsDownByAQuarterAndFromSilenceBackToFull)
{
    // Off-step values drop to the next lower quarter: 60 gives 50, not 35, and 1 gives 0.
    const int cases[][2] = {{100, 75}, {75, 50}, {50, 25}, {25, 0}, {0, 100}, {60, 50}, {1, 0}};
    for (const auto& c : cases) EXPECT_EQ(c[1], NextVolumeDown(c[0])) << c[0];
}

}  // namespace
