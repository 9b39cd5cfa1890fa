#pragma once
#include <cstdio>

// The game's command line: --help and --version answer and end the program;
// anything else is refused. Starting with no argument plays the game.
enum class CommandLineAction { kPlay, kExit };

// Handles argv: prints the help or the version on out, or names the first
// argument it does not know on err (control characters escaped, a long one
// cut). status is the exit status when the action is kExit: 0 after an
// answer, 1 when out could not take it, 2 for an unknown argument.
CommandLineAction HandleCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err, int& status);
