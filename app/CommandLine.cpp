#include "app/CommandLine.h"

#include <cstring>

namespace {

const char kHelp[] =
    "Usage: glomper [--help | --version | --record FILE | --play FILE | --timedemo FILE]\n"
    "\n"
    "The Glomper, a small first-person 3D game: catch chickens and girls and\n"
    "deliver them to the store beside the altar. Feed the Glomper five chickens\n"
    "to win; let the store run empty and you lose.\n"
    "\n"
    "Options:\n"
    "  --help            show this help and end\n"
    "  --version         show the version and end\n"
    "  --record FILE     play as usual and record the game into FILE as it goes\n"
    "  --play FILE       play the game recorded in FILE back at its own pace;\n"
    "                    P pauses, Q in the pause panel quits\n"
    "  --timedemo FILE   play FILE back as fast as the machine draws, then print\n"
    "                    the frames, the seconds, the frames per second and the\n"
    "                    median and 95th percentile frame time\n"
    "\n"
    "A recording and its playback end with the same line\n"
    "'demo: N frames, state HASH'. Started without options, the game opens its\n"
    "window and plays; see glomper(6) for the controls and the demo format.\n";

struct DemoOption {
    const char* name;
    DemoRequest::Mode mode;
};

const DemoOption kDemoOptions[] = {
    {"--record", DemoRequest::Mode::kRecord},
    {"--play", DemoRequest::Mode::kPlay},
    {"--timedemo", DemoRequest::Mode::kTimedemo},
};

const DemoOption* FindDemoOption(const char* argument)
{
    for (const DemoOption& option : kDemoOptions) {
        if (std::strcmp(argument, option.name) == 0) return &option;
    }
    return nullptr;
}

}  // namespace

const char* GameVersion() { return GLOMPER_VERSION; }

CommandLineAction HandleCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err, int& status,
                                    DemoRequest& demo)
{
    status = 0;
    demo = DemoRequest{};
    if (argc < 2) return CommandLineAction::kPlay;
    const char* argument = argv[1];
    const DemoOption* option = FindDemoOption(argument);
    if (option && argc == 3 && argv[2][0] != '\0') {
        demo.mode = option->mode;
        demo.file = argv[2];
        return CommandLineAction::kPlay;
    }
    if (option && argc < 3) {
        std::fprintf(err, "glomper: option '%s' needs a file\nTry 'glomper --help'.\n", argument);
        status = 2;
    } else if (option && argv[2][0] == '\0') {
        std::fprintf(err, "glomper: option '%s' needs a file, not an empty name\nTry 'glomper --help'.\n", argument);
        status = 2;
    } else if (argc == 2 && std::strcmp(argument, "--help") == 0) {
        std::fputs(kHelp, out);
    } else if (argc == 2 && std::strcmp(argument, "--version") == 0) {
        std::fprintf(out, "glomper %s\n", GameVersion());
    } else {
        // The first argument that is not one of the options, or an extra one after them.
        const bool known = option || std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "--version") == 0;
        std::fprintf(err, "glomper: unknown option '%s'\nTry 'glomper --help'.\n", known ? argv[option ? 3 : 2] : argument);
        status = 2;
    }
    return CommandLineAction::kExit;
}
