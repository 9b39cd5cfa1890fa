#include "app/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

constexpr const char* kOwnPace = "own";
constexpr const char* kRelaxedPace = "relaxed";
constexpr const char kByteOrderMark[] = "\xEF\xBB\xBF";

// One setting: its name in the file, how its value reads and how it is written.
struct Entry {
    const char* name;
    bool (*read)(const std::string& value, Settings& settings);
    std::string (*write)(const Settings& settings);
};

bool ReadPercent(const std::string& value, int& percent)
{
    if (value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos) return false;
    const int number = std::atoi(value.c_str());
    if (number > 100) return false;
    percent = number;
    return true;
}

const Entry kEntries[] = {
    {"fullscreen",
     [](const std::string& value, Settings& s) {
         if (value != "0" && value != "1") return false;
         s.fullScreen = value == "1";
         return true;
     },
     [](const Settings& s) { return std::string(s.fullScreen ? "1" : "0"); }},
    {"pace",
     [](const std::string& value, Settings& s) {
         if (value != kOwnPace && value != kRelaxedPace) return false;
         s.relaxedPace = value == kRelaxedPace;
         return true;
     },
     [](const Settings& s) { return std::string(s.relaxedPace ? kRelaxedPace : kOwnPace); }},
    {"sound", [](const std::string& value, Settings& s) { return ReadPercent(value, s.soundVolume); },
     [](const Settings& s) { return std::to_string(s.soundVolume); }},
    {"music", [](const std::string& value, Settings& s) { return ReadPercent(value, s.musicVolume); },
     [](const Settings& s) { return std::to_string(s.musicVolume); }},
};

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool IsBlank(const std::string& line)
{
    const std::string text = Trim(line);
    return text.empty() || text[0] == '#';
}

// The setting a line gives, read into settings; null for a blank line and for
// one the game does not understand.
const Entry* ReadLine(const std::string& line, Settings& settings)
{
    const auto equals = line.find('=');
    if (IsBlank(line) || equals == std::string::npos) return nullptr;
    const std::string name = Trim(line.substr(0, equals));
    for (const Entry& entry : kEntries) {
        if (name == entry.name) return entry.read(Trim(line.substr(equals + 1)), settings) ? &entry : nullptr;
    }
    return nullptr;
}

// Lines without their ends (LF or CRLF); a last line without an end counts.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The whole file into text; false with errno set when it cannot be read.
bool ReadAll(const std::string& path, std::string& text)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            const int error = errno;
            close(fd);
            errno = error;
            return got == 0;
        }
        text.append(buffer, size_t(got));
    }
}

// Makes every missing folder on the way to folder, each 0700; false with
// errno set when one cannot be made or a file stands in the way.
bool MakeFolders(const std::filesystem::path& folder)
{
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (mkdir(partial.c_str(), 0700) == 0) continue;
        if (errno != EEXIST) return false;
        struct stat status;
        if (stat(partial.c_str(), &status) != 0) return false;
        if (!S_ISDIR(status.st_mode)) {
            errno = ENOTDIR;
            return false;
        }
    }
    return true;
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) return false;
        done += size_t(wrote);
    }
    return true;
}

// Replaces the file at path with text: written whole into a new file beside
// it, synced to the disk, then renamed over the old one, which is atomic.
// False with errno set, the old file untouched, when any step fails.
bool ReplaceFile(const std::string& path, const std::string& text)
{
    std::string temporary = path + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool written = WriteAll(fd, text) && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        if (written) error = errno;
        unlink(temporary.c_str());
        errno = error;
        return false;
    }
    // The rename itself reaches the disk with the folder's own sync.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int folderFd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
    return true;
}

}  // namespace

std::string SettingsFilePath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path folder;
    if (config && std::filesystem::path(config).is_absolute()) {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return "";
        folder = std::filesystem::path(home) / ".config";
    }
    return (folder / "glomper" / "settings").string();
}

Settings SettingsFile::Load()
{
    lines.clear();
    unreadable = false;
    if (path.empty()) {
        std::fprintf(stderr, "Neither XDG_CONFIG_HOME nor HOME is set: the settings last for this run only.\n");
        return Settings{};
    }
    std::string text;
    if (!ReadAll(path, text)) {
        if (errno == ENOENT) {
            std::fprintf(stderr, "No settings in %s: the game starts with its defaults.\n", path.c_str());
        } else {
            unreadable = true;
            std::fprintf(stderr,
                         "The settings in %s cannot be read (%s): the game starts with its defaults and leaves "
                         "the file as it is.\n",
                         path.c_str(), std::strerror(errno));
        }
        return Settings{};
    }
    if (text.compare(0, 3, kByteOrderMark) == 0) text.erase(0, 3);
    lines = SplitLines(text);
    Settings settings;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!ReadLine(lines[i], settings) && !IsBlank(lines[i])) {
            std::fprintf(stderr, "The settings in %s: line %zu is not understood; the game ignores it and keeps it.\n",
                         path.c_str(), i + 1);
        }
    }
    return settings;
}

bool SettingsFile::Save(const Settings& settings)
{
    if (path.empty() || unreadable) return false;
    const std::string text = Text(lines, settings);
    if (!MakeFolders(std::filesystem::path(path).parent_path()) || !ReplaceFile(path, text)) {
        std::fprintf(stderr, "The settings cannot be written to %s: %s.\n", path.c_str(), std::strerror(errno));
        return false;
    }
    lines = SplitLines(text);
    return true;
}

std::string SettingsFile::Text(const std::vector<std::string>& lines, const Settings& settings)
{
    std::string text = lines.empty() ? "# The Glomper's settings, written whenever one changes in the game.\n" : "";
    bool given[std::size(kEntries)] = {};
    for (const std::string& line : lines) {
        Settings read = settings;
        const Entry* entry = ReadLine(line, read);
        if (entry) given[entry - kEntries] = true;
        const bool changed = entry && entry->write(read) != entry->write(settings);
        text += (changed ? std::string(entry->name) + " = " + entry->write(settings) : line) + "\n";
    }
    for (const Entry& entry : kEntries) {
        if (!given[&entry - kEntries]) text += std::string(entry.name) + " = " + entry.write(settings) + "\n";
    }
    return text;
}
