#pragma once
#include <string>
#include <utility>
#include <vector>

#include "app/Settings.h"

// "$XDG_CONFIG_HOME/glomper/settings"; without an absolute XDG_CONFIG_HOME,
// "$HOME/.config/glomper/settings". Empty when HOME is not set either.
std::string SettingsFilePath();

// The file the settings live in between runs: a short text of "name = value"
// lines, '#' starting a comment. Reading takes every line it understands and
// names each other one on stderr with its number; writing puts in the game's
// own values and keeps every other line as it stood (a setting of a later
// version, a typing error the player can still mend). The file is replaced
// whole: a temporary file beside it, synced, renamed over it, so that a game
// killed while saving leaves the old file or the new one, never a part.
class SettingsFile {
public:
    // No file: the settings last for this run only.
    SettingsFile() = default;
    // The file at path; an empty path is no place to keep them.
    explicit SettingsFile(std::string path) : path(std::move(path)) {}

    // The file's settings over the defaults. One line on stderr for each of:
    // no place for the file, a missing file, a file that cannot be read (with
    // the system's reason; the game then never writes over it), and every
    // line not understood (a broken line, an unknown name, a value out of
    // range). A UTF-8 byte order mark and CRLF line ends are taken as well.
    Settings Load();
    // Writes settings into the file, making its folders (0700) first. False,
    // with one line on stderr and the file as it was, when that fails; false
    // and silent where there is no file to write. The game plays on either way.
    bool Save(const Settings& settings);
    const std::string& Path() const { return path; }

    // What Save writes over the file's lines (without their line ends): each
    // line that sets a value the settings change says the new value, every
    // other line stays as it is, a value that no line sets is added at the
    // end; an empty file gets a heading comment first.
    static std::string Text(const std::vector<std::string>& lines, const Settings& settings);

private:
    std::string path;
    std::vector<std::string> lines;  // as read or last written
    bool unreadable = false;         // what it holds is unknown: never written over
};
