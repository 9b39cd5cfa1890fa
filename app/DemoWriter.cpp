#include "app/DemoWriter.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "app/DemoFormat.h"

namespace {

std::string Reason() { return std::strerror(errno); }

}  // namespace

std::unique_ptr<DemoWriter> DemoWriter::Create(const std::string& path, const char* gameVersion, bool relaxed,
                                               std::string& error)
{
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = Reason();
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "w");
    if (!file) {
        error = Reason();
        close(fd);
        unlink(temporary.c_str());
        return nullptr;
    }
    // mkstemp makes the file for its owner alone; a demo is for sharing.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    std::fprintf(file, "%s %d\ngame %s\npace %s\n", demo::kMagic, demo::kFormatVersion, gameVersion,
                 relaxed ? "relaxed" : "own");
    if (std::fflush(file) != 0 || fsync(fd) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Reason();
        std::fclose(file);
        unlink(temporary.c_str());
        return nullptr;
    }
    return std::unique_ptr<DemoWriter>(new DemoWriter(file));
}

DemoWriter::~DemoWriter()
{
    if (file) std::fclose(file);
}

void DemoWriter::WriteEvents(const std::vector<LevelEvent>& events)
{
    for (const LevelEvent& event : events) {
        switch (event.kind) {
        case LevelEvent::Kind::kJump: std::fputs("jump\n", file); break;
        case LevelEvent::Kind::kMouse: std::fprintf(file, "mouse %d %d\n", event.x, event.y); break;
        case LevelEvent::Kind::kRestart: std::fputs("restart\n", file); break;
        case LevelEvent::Kind::kPace: std::fprintf(file, "pace %s\n", event.x ? "relaxed" : "own"); break;
        }
    }
}

void DemoWriter::Write(const FrameInput& frame)
{
    if (!file) return;
    WriteEvents(frame.events);
    if (!secondWritten || frame.second != lastSecond) {
        std::fprintf(file, "second %" PRId64 "\n", frame.second);
        secondWritten = true;
        lastSecond = frame.second;
    }
    // %.9g writes every float so that reading it back gives the same float.
    std::fprintf(file, "f %.9g %c%c%c%c", double(frame.deltaTime), frame.up ? 'U' : '-', frame.down ? 'D' : '-',
                 frame.left ? 'L' : '-', frame.right ? 'R' : '-');
    if (frame.padConnected) {
        std::fprintf(file, " %.9g %.9g %.9g %.9g", double(frame.leftX), double(frame.leftY), double(frame.rightX),
                     double(frame.rightY));
    }
    std::fputc('\n', file);
    ++frames;
    Flush();
}

void DemoWriter::Finish(const std::vector<LevelEvent>& trailing, uint64_t stateHash)
{
    if (!file) return;
    WriteEvents(trailing);
    std::fprintf(file, "end %" PRIu64 " %016" PRIx64 "\n", frames, stateHash);
    Flush();
    if (error.empty() && fsync(fileno(file)) != 0) error = Reason();
    if (std::fclose(file) != 0 && error.empty()) error = Reason();
    file = nullptr;
}

void DemoWriter::Flush()
{
    if (std::fflush(file) != 0 && error.empty()) error = Reason();
}
