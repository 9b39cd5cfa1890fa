#include "app/CommandLine.h"

#include <cerrno>
#include <cstring>
#include <string>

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

}  // namespace

CommandLineAction HandleCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err, int& status)
{
    status = 0;
    if (argc < 2) return CommandLineAction::kPlay;
    const char* argument = argv[1];
    if (argc == 2 && (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "--version") == 0)) {
        if (std::strcmp(argument, "--help") == 0) {
            std::fputs(kHelp, out);
        } else {
            std::fprintf(out, "glomper %s\n", GLOMPER_VERSION);
        }
        // An answer that did not reach its reader (a full disk, a closed
        // pipe) is a failure, as for any tool whose output is used.
        if (std::fflush(out) != 0 || std::ferror(out)) {
            std::fprintf(err, "glomper: cannot write the answer to %s: %s\n", argument, std::strerror(errno));
            status = 1;
        }
    } else {
        // The first argument that is not one of the two, or an extra one after them.
        const bool known = std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "--version") == 0;
        std::fprintf(err, "glomper: unknown option '%s'\nTry 'glomper --help'.\n",
                     ShownArgument(known ? argv[2] : argument).c_str());
        status = 2;
    }
    return CommandLineAction::kExit;
}
