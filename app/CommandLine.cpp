/*
 * Chooses between playing and ending by the argument count and the first argument, and writes its
 * answer or refusal to the streams the caller passes.
 */
#include "app/CommandLine.h"

#include <cstring>

namespace {

const char kHelp[] =
    "Usage: glomper [--help | --version]\n"
    "\n"
    "The Glomper, a small first-person 3D game: catch chickens and girls and\n"
    "deliver them to the store beside the altar. Feed the Glomper five chickens\n"
    "to win; let the store run empty and you lose.\n"
    "\n"
    "Options:\n"
    "  --help     show this help and end\n"
    "  --version  show the version and end\n"
    "\n"
    "Started without options, the game opens its window and plays; see\n"
    "glomper(6) for the controls.\n";

}  // namespace

CommandLineAction HandleCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err, int& status)
{
    status = 0;
    if (argc < 2) return CommandLineAction::kPlay;
    const char* argument = argv[1];
    // An option is answered only when it stands alone; with anything after it, the call is
    // refused.
    if (argc == 2 && std::strcmp(argument, "--help") == 0) {
        std::fputs(kHelp, out);
    } else if (argc == 2 && std::strcmp(argument, "--version") == 0) {
        std::fprintf(out, "glomper %s\n", GLOMPER_VERSION);
    } else {
        // The first argument that is not one of the two, or an extra one after them.
        const bool known = std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "--version") == 0;
        // A known first argument gets here only when another follows, so argv[2] exists: "--help
        // extra" names extra, and "extra --help" names extra too.
        std::fprintf(err, "glomper: unknown option '%s'\nTry 'glomper --help'.\n", known ? argv[2] : argument);
        status = 2;
    }
    return CommandLineAction::kExit;
}
