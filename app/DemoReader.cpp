#include "app/DemoReader.h"

#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "app/DemoFormat.h"

namespace {

// Reads one number that takes up the whole of text.
bool ReadFloat(const char* text, float& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtof(text, &end);
    return end != text && *end == '\0' && errno == 0;
}

bool ReadInt(const char* text, long long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && errno == 0;
}

// Splits line at spaces into at most count words; returns how many there were.
int SplitWords(char* line, char** words, int count)
{
    int found = 0;
    for (char* word = std::strtok(line, " "); word; word = std::strtok(nullptr, " ")) {
        if (found == count) return count + 1;
        words[found++] = word;
    }
    return found;
}

bool ReadArrows(const char* text, FrameInput& frame)
{
    if (std::strlen(text) != 4) return false;
    const char held[] = "UDLR";
    bool* flags[] = {&frame.up, &frame.down, &frame.left, &frame.right};
    for (int i = 0; i < 4; ++i) {
        if (text[i] != held[i] && text[i] != '-') return false;
        *flags[i] = text[i] == held[i];
    }
    return true;
}

bool ReadPace(const char* text, bool& relaxed)
{
    relaxed = std::strcmp(text, "relaxed") == 0;
    return relaxed || std::strcmp(text, "own") == 0;
}

}  // namespace

std::unique_ptr<DemoReader> DemoReader::Open(const std::string& path, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        error = std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<DemoReader> reader(new DemoReader(file));
    if (!reader->ReadHeader(error)) return nullptr;
    return reader;
}

DemoReader::~DemoReader() { std::fclose(file); }

bool DemoReader::ReadLine(char* line)
{
    if (!std::fgets(line, demo::kLongestLine + 1, file)) {
        if (std::ferror(file)) fault = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    ++lineNumber;
    const size_t length = std::strlen(line);
    if (length == 0 || line[length - 1] != '\n') {
        // Either the last line of a file cut in the middle of a line, or a
        // line longer than any a demo has.
        fault = std::feof(file) ? "cut short" : "line " + std::to_string(lineNumber) + " is not a demo line";
        return false;
    }
    line[length - 1] = '\0';
    return true;
}

bool DemoReader::ReadHeader(std::string& error)
{
    char line[demo::kLongestLine + 1];
    char* words[3];
    // A file of some other kind: its first bytes say so, whatever they are.
    if (!ReadLine(line) || SplitWords(line, words, 2) != 2 || std::strcmp(words[0], demo::kMagic) != 0) {
        error = "not a demo of The Glomper";
        return false;
    }
    long long version = 0;
    if (!ReadInt(words[1], version)) {
        error = "not a demo of The Glomper";
        return false;
    }
    if (version != demo::kFormatVersion) {
        error = "demo format version " + std::to_string(version) + ", this game plays version " +
                std::to_string(demo::kFormatVersion);
        return false;
    }
    if (!ReadLine(line)) {
        error = "cut short in its header";
        return false;
    }
    if (SplitWords(line, words, 2) != 2 || std::strcmp(words[0], "game") != 0) {
        error = "line 2 is not the game's version";
        return false;
    }
    gameVersion = words[1];
    if (!ReadLine(line)) {
        error = "cut short in its header";
        return false;
    }
    if (SplitWords(line, words, 2) != 2 || std::strcmp(words[0], "pace") != 0 || !ReadPace(words[1], relaxed)) {
        error = "line 3 is not the pace";
        return false;
    }
    return true;
}

DemoReader::Step DemoReader::Fail(const std::string& what)
{
    fault = what;
    return Step::kFault;
}

DemoReader::Step DemoReader::Next(FrameInput& frame)
{
    frame = FrameInput{};
    if (!fault.empty()) return Step::kFault;
    char line[demo::kLongestLine + 1];
    char* words[7];
    while (ReadLine(line)) {
        const std::string notALine = "line " + std::to_string(lineNumber) + " is not a demo line";
        const int count = SplitWords(line, words, 7);
        if (count == 0) return Fail(notALine);
        const char* tag = words[0];
        long long x = 0, y = 0;
        bool relaxedPace = false;
        if (std::strcmp(tag, "f") == 0 && (count == 3 || count == 7)) {
            if (!secondRead || !ReadFloat(words[1], frame.deltaTime) || !ReadArrows(words[2], frame)) {
                return Fail(notALine);
            }
            if (count == 7 && !(ReadFloat(words[3], frame.leftX) && ReadFloat(words[4], frame.leftY) &&
                                ReadFloat(words[5], frame.rightX) && ReadFloat(words[6], frame.rightY))) {
                return Fail(notALine);
            }
            frame.padConnected = count == 7;
            frame.second = second;
            ++frames;
            return Step::kFrame;
        } else if (std::strcmp(tag, "second") == 0 && count == 2 && ReadInt(words[1], x)) {
            second = x;
            secondRead = true;
        } else if (std::strcmp(tag, "jump") == 0 && count == 1) {
            frame.events.push_back({LevelEvent::Kind::kJump, 0, 0});
        } else if (std::strcmp(tag, "mouse") == 0 && count == 3 && ReadInt(words[1], x) && ReadInt(words[2], y)) {
            frame.events.push_back({LevelEvent::Kind::kMouse, int(x), int(y)});
        } else if (std::strcmp(tag, "restart") == 0 && count == 1) {
            frame.events.push_back({LevelEvent::Kind::kRestart, 0, 0});
        } else if (std::strcmp(tag, "pace") == 0 && count == 2 && ReadPace(words[1], relaxedPace)) {
            frame.events.push_back({LevelEvent::Kind::kPace, relaxedPace ? 1 : 0, 0});
        } else if (std::strcmp(tag, "end") == 0 && count == 3 && ReadInt(words[1], x) && x >= 0) {
            char* end = nullptr;
            recordedHash = std::strtoull(words[2], &end, 16);
            if (*end != '\0' || std::strlen(words[2]) != 16) return Fail(notALine);
            recordedFrames = uint64_t(x);
            if (recordedFrames != frames) {
                return Fail("the end line counts " + std::to_string(recordedFrames) + " frames, the file holds " +
                            std::to_string(frames));
            }
            return Step::kEnd;
        } else {
            return Fail(notALine);
        }
    }
    if (fault.empty() || fault == "cut short") fault = "cut short after " + std::to_string(frames) + " frames";
    return Step::kFault;
}
