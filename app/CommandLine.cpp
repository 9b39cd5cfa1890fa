#include "app/CommandLine.h"

#include <cerrno>
#include <cstring>
#include <string>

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

// An unknown argument is shown at most this many characters long: a runaway
// argument of a script should not fill the terminal.
constexpr size_t kShownArgumentCharacters = 200;

// The argument as it is safe to print: control characters as \xHH, so that
// none moves the cursor or rings the terminal, and cut with "..." after
// kShownArgumentCharacters characters (UTF-8 sequences are kept whole).
std::string ShownArgument(const char* argument)
{
    std::string shown;
    size_t characters = 0;
    for (const char* p = argument; *p; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        const bool startsCharacter = (byte & 0xC0) != 0x80;
        if (startsCharacter && characters++ == kShownArgumentCharacters) return shown + "...";
        if (byte < 0x20 || byte == 0x7F) {
            static const char kDigits[] = "0123456789abcdef";
            shown += "\\x";
            shown += kDigits[byte >> 4];
            shown += kDigits[byte & 0xF];
        } else {
            shown += static_cast<char>(byte);
        }
    }
    return shown;
}

// An answer that did not reach its reader (a full disk, a closed pipe) is a
// failure, as for any tool whose output is used: said on err, status 1.
void CheckAnswerWritten(std::FILE* out, std::FILE* err, const char* option, int& status)
{
    if (std::fflush(out) == 0 && !std::ferror(out)) return;
    std::fprintf(err, "glomper: cannot write the answer to %s: %s\n", option, std::strerror(errno));
    status = 1;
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
        CheckAnswerWritten(out, err, argument, status);
    } else if (argc == 2 && std::strcmp(argument, "--version") == 0) {
        std::fprintf(out, "glomper %s\n", GameVersion());
        CheckAnswerWritten(out, err, argument, status);
    } else {
        // The first argument that is not one of the options, or an extra one after them.
        const bool known = option || std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "--version") == 0;
        std::fprintf(err, "glomper: unknown option '%s'\nTry 'glomper --help'.\n",
                     ShownArgument(known ? argv[option ? 3 : 2] : argument).c_str());
        status = 2;
    }
    return CommandLineAction::kExit;
}
