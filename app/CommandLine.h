#pragma once
#include <cstdio>
#include <string>

// The game's command line: --help and --version answer and end the program;
// --record, --play and --timedemo with a file name play the game with a
// demo; anything else is refused. Starting with no argument plays the game.
enum class CommandLineAction { kPlay, kExit };

// What the game does with a demo file.
struct DemoRequest {
    enum class Mode {
        kNone,      // a game as usual
        kRecord,    // a game as usual, recorded into the file as it goes
        kPlay,      // the file played back in the window at its pace
        kTimedemo,  // the file played back as fast as the machine draws
    };
    Mode mode = Mode::kNone;
    std::string file;
};

// Handles argv: prints the help or the version on out, or names the first
// argument it does not know (control characters escaped, a long one cut) or
// a demo option without its file on err; the demo options fill demo. status
// is the exit status when the action is kExit: 0 after an answer, 1 when out
// could not take it, 2 for an argument refused.
CommandLineAction HandleCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err, int& status,
                                    DemoRequest& demo);

// The game's version, the project version the build declares.
const char* GameVersion();
