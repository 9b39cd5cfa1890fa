// The settings file: what each content gives and what stays of it when the
// game writes it again, where it lives, and that a save killed or failing at
// any point leaves the old file or the new one whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/SettingsFile.h"
#include "testsupport/TempDir.h"

namespace {

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Read(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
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

// The lines on stderr while load runs, and the settings it gave.
Settings LoadCapturing(SettingsFile& file, std::vector<std::string>& lines)
{
    testing::internal::CaptureStderr();
    const Settings settings = file.Load();
    std::istringstream err(testing::internal::GetCapturedStderr());
    lines.clear();
    for (std::string line; std::getline(err, line);) lines.push_back(line);
    return settings;
}

// The names of the folder's entries.
std::vector<std::string> Entries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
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

TEST(SettingsFile, EveryLineUnderstoodCountsAndEachOtherIsNamedByItsNumber)
{
    const Settings defaults;
    const struct {
        const char* content;
        Settings expected;
        std::vector<int> complaints;  // the numbers of the lines not understood
    } cases[] = {
        {"fullscreen = 1\npace = relaxed\nsound = 50\nmusic = 0\n", Make(true, true, 50, 0), {}},
        {"# a comment\n\n  music=75  \r\n", Make(false, false, 100, 75), {}},
        {"\xEF\xBB\xBFmusic = 0\r\nsound = 25\r\n", Make(false, false, 25, 0), {}},
        {"pace = own\nsound = 100", defaults, {}},
        {"", defaults, {}},
        {"fullscreen = yes\n", defaults, {1}},
        {"pace = fast\nmusic = 0\n", Make(false, false, 100, 0), {1}},
        {"music = 0\nsound = 900\n", Make(false, false, 100, 0), {2}},
        {"sound = 101\nsound = -5\nmusic = \nmusic = 1000\n", defaults, {1, 2, 3, 4}},
        {"volume = 50\nfullscreen = 1\n", Make(true, false, 100, 100), {1}},
        {"fullscreen 1\n\nsound = 0\n= 1\n", Make(false, false, 0, 100), {1, 4}},
        // A byte order mark anywhere but at the start is part of the line.
        {"sound = 0\n\xEF\xBB\xBFmusic = 0\n", Make(false, false, 0, 100), {2}},
        {"\x7f\x45\x4c\x46\x01\x02", defaults, {1}},
    };
    testsupport::TempDir folder;
    const std::string path = folder.File("settings");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        Write(path, c.content);
        SettingsFile file(path);
        std::vector<std::string> err;
        EXPECT_TRUE(LoadCapturing(file, err) == c.expected);
        ASSERT_EQ(c.complaints.size(), err.size());
        for (size_t i = 0; i < err.size(); ++i) {
            EXPECT_NE(std::string::npos, err[i].find(path)) << err[i];
            EXPECT_NE(std::string::npos, err[i].find("line " + std::to_string(c.complaints[i]) + " ")) << err[i];
        }
    }
}

TEST(SettingsFile, AWriteChangesTheGamesValuesAndKeepsEveryOtherLine)
{
    const Settings defaults;
    const struct {
        std::vector<std::string> lines;
        Settings settings;
        const char* expected;
    } cases[] = {
        {{},
         defaults,
         "# The Glomper's settings, written whenever one changes in the game.\n"
         "fullscreen = 0\npace = own\nsound = 100\nmusic = 100\n"},
        // A value that stays keeps its line as the player wrote it; a changed
        // one is written anew in its place, each time the name is given.
        {{"# mine", "music=0", "fullscreen = 1", "pace = own", "sound = 25", "sound=50"},
         Make(true, true, 75, 0),
         "# mine\nmusic=0\nfullscreen = 1\npace = relaxed\nsound = 75\nsound = 75\n"},
        // Lines not understood stay; a value no good line gives is added.
        {{"sound = 900", "volume = 7", "pace = fast", "", "music = 50"},
         Make(false, false, 100, 0),
         "sound = 900\nvolume = 7\npace = fast\n\nmusic = 0\nfullscreen = 0\npace = own\nsound = 100\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.expected, SettingsFile::Text(c.lines, c.settings));
    }
}

TEST(SettingsFile, ABadLineAndTheOtherValuesLastThroughAChangeAndASave)
{
    testsupport::TempDir folder;
    const std::string path = folder.File("settings");
    Write(path, "\xEF\xBB\xBF# mine\r\nfullscreen = 1\r\nsound = 900\r\nvolume = 7\r\nmusic=0\r\n");
    SettingsFile file(path);
    std::vector<std::string> err;
    Settings settings = LoadCapturing(file, err);
    EXPECT_TRUE(settings == Make(true, false, 100, 0));
    EXPECT_EQ(2u, err.size());
    settings.relaxedPace = true;
    ASSERT_TRUE(file.Save(settings));
    EXPECT_EQ("# mine\nfullscreen = 1\nsound = 900\nvolume = 7\nmusic=0\npace = relaxed\nsound = 100\n", Read(path));

    SettingsFile again(path);
    EXPECT_TRUE(LoadCapturing(again, err) == Make(true, true, 100, 0));
    ASSERT_EQ(2u, err.size());
    EXPECT_NE(std::string::npos, err[0].find("line 3 "));
    EXPECT_NE(std::string::npos, err[1].find("line 4 "));
}

TEST(SettingsFile, AMissingFileAndOneThatCannotBeReadSayDifferentThings)
{
    testsupport::TempDir folder;
    const struct {
        std::string path;
        const char* says;
        bool writable;  // a file whose content is unknown is never written over
    } cases[] = {
        {folder.File("none"), "No settings in ", true},
        {folder.Path().string(), "cannot be read (Is a directory)", false},
        {"/proc/self/mem", "cannot be read (Input/output error)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        SettingsFile file(c.path);
        std::vector<std::string> err;
        EXPECT_TRUE(LoadCapturing(file, err) == Settings{});
        ASSERT_EQ(1u, err.size());
        EXPECT_NE(std::string::npos, err[0].find(c.path)) << err[0];
        EXPECT_NE(std::string::npos, err[0].find(c.says)) << err[0];
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.writable, file.Save(Make(true, true, 0, 0)));
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
    }
    EXPECT_EQ((std::vector<std::string>{"none"}), Entries(folder.Path()));
}

TEST(SettingsFile, NoPlaceForTheFileIsSaidOnceAndNothingIsWritten)
{
    SettingsFile file;
    std::vector<std::string> err;
    EXPECT_TRUE(LoadCapturing(file, err) == Settings{});
    ASSERT_EQ(1u, err.size());
    EXPECT_NE(std::string::npos, err[0].find("Neither XDG_CONFIG_HOME nor HOME is set")) << err[0];
    testing::internal::CaptureStderr();
    EXPECT_FALSE(file.Save(Make(true, false, 0, 0)));
    EXPECT_FALSE(file.Save(Make(false, false, 0, 0)));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

TEST(SettingsFile, WhatIsSavedIsReadBackInFoldersMadeForTheOwnerAlone)
{
    testsupport::TempDir folder;
    const std::string path = folder.File("glomper/deeper/settings");
    SettingsFile file(path);
    for (const Settings& s : {Make(true, true, 25, 75), Make(false, false, 0, 100), Settings{}}) {
        ASSERT_TRUE(file.Save(s));
        SettingsFile again(path);
        std::vector<std::string> err;
        EXPECT_TRUE(LoadCapturing(again, err) == s);
        EXPECT_TRUE(err.empty());
    }
    for (const char* made : {"glomper", "glomper/deeper"}) {
        struct stat status;
        ASSERT_EQ(0, stat(folder.File(made).c_str(), &status));
        EXPECT_EQ(0700u, status.st_mode & 0777u) << made;
    }
    // Nothing but the file itself is left beside it.
    EXPECT_EQ((std::vector<std::string>{"settings"}), Entries(folder.File("glomper/deeper")));
}

TEST(SettingsFile, AFolderThatCannotBeMadeFailsWithOneLine)
{
    testsupport::TempDir folder;
    Write(folder.File("plain"), "a file, not a folder");
    const std::string path = folder.File("plain/settings");
    SettingsFile file(path);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(file.Save(Settings{}));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find(path)) << err;
    EXPECT_NE(std::string::npos, err.find("Not a directory")) << err;
    EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
}

TEST(SettingsFile, AWriteThatFailsHalfWayLeavesTheOldFileWhole)
{
    testsupport::TempDir folder;
    const std::string path = folder.File("settings");
    const std::string old = "# mine\nsound = 25\n";
    Write(path, old);
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        // Files may grow to 20 bytes in this process: the new text, about 60
        // bytes, stops part way.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{20, 20};
        setrlimit(RLIMIT_FSIZE, &limit);
        SettingsFile file(path);
        file.Load();
        _exit(file.Save(Make(true, true, 0, 0)) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failed save was reported as done";
    EXPECT_EQ(old, Read(path));
    EXPECT_EQ((std::vector<std::string>{"settings"}), Entries(folder.Path()));
}

// Games that save the settings over and over, each in a child process,
// until they are killed: at the latest when this goes, as a failed
// assertion returns.
class SavingGames {
public:
    SavingGames(const std::string& path, const Settings (&saved)[2])
    {
        for (int w = 0; w < 2; ++w) {
            const pid_t child = fork();
            if (child == 0) {
                SettingsFile file(path);
                file.Load();
                for (int n = 0;; ++n) file.Save(saved[(n + w) % 2]);
            }
            if (child > 0) children.push_back(child);
        }
    }
    ~SavingGames() { Kill(); }
    void Kill()
    {
        for (pid_t child : children) kill(child, SIGKILL);
        for (pid_t child : children) waitpid(child, nullptr, 0);
        children.clear();
    }
    size_t Count() const { return children.size(); }

private:
    std::vector<pid_t> children;
};

// Two games saving at once, killed at random moments: every read of the
// file while they write, and the file they leave, is one game's whole text,
// never an empty or a torn one.
TEST(SettingsFile, SavesKilledAtAnyPointLeaveAWholeFile)
{
    testsupport::TempDir folder;
    const std::string path = folder.File("settings");
    const Settings saved[2] = {Make(true, true, 25, 0), Make(false, false, 100, 75)};
    const std::string texts[2] = {SettingsFile::Text({}, saved[0]), SettingsFile::Text({}, saved[1])};
    Write(path, texts[0]);
    const auto whole = [&](const std::string& text) { return text == texts[0] || text == texts[1]; };
    std::mt19937 random(26);
    constexpr int kRounds = 50;
    int reads = 0;
    for (int round = 0; round < kRounds; ++round) {
        SavingGames games(path, saved);
        ASSERT_EQ(2u, games.Count());
        const auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 5000);
        while (std::chrono::steady_clock::now() < killAt) {
            const std::string text = Read(path);
            ASSERT_TRUE(whole(text)) << "round " << round << " read:\n" << text;
            ++reads;
        }
        games.Kill();
        const std::string text = Read(path);
        ASSERT_TRUE(whole(text)) << "round " << round << " left:\n" << text;
    }
    EXPECT_GT(reads, kRounds);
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
        {"relative/config", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)"));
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
