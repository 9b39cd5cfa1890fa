// The demo file: what the writer writes, that the reader gives back the same
// frames, and what the reader says of a file that is no demo, of another
// version, damaged or cut short.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/DemoReader.h"
#include "app/DemoWriter.h"
#include "app/PlaybackTiming.h"
#include "testsupport/TempDir.h"

namespace {

std::string Read(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

FrameInput Frame(float deltaTime, int64_t second, const char* arrows, std::vector<LevelEvent> events = {})
{
    FrameInput frame;
    frame.deltaTime = deltaTime;
    frame.second = second;
    frame.up = arrows[0] == 'U';
    frame.down = arrows[1] == 'D';
    frame.left = arrows[2] == 'L';
    frame.right = arrows[3] == 'R';
    frame.events = std::move(events);
    return frame;
}

// Frames with every kind of line: events, a second that changes, the
// controller's sticks, floats that need all their digits.
std::vector<FrameInput> SampleFrames()
{
    std::vector<FrameInput> frames;
    frames.push_back(Frame(1.9e-7f, 1799017909, "----"));
    frames.push_back(Frame(0.0297027566f, 1799017911, "U---", {{LevelEvent::Kind::kJump, 0, 0}}));
    frames.push_back(Frame(1.0f / 60.0f, 1799017911, "UDLR",
                           {{LevelEvent::Kind::kMouse, 412, -3}, {LevelEvent::Kind::kRestart, 0, 0},
                            {LevelEvent::Kind::kPace, 1, 0}}));
    FrameInput sticks = Frame(0.1f, 1799017912, "--L-", {{LevelEvent::Kind::kPace, 0, 0}});
    sticks.padConnected = true;
    sticks.leftX = -0.25f;
    sticks.leftY = 1.0f / 3.0f;
    sticks.rightX = 0.0f;
    sticks.rightY = -1.0f;
    frames.push_back(sticks);
    return frames;
}

std::unique_ptr<DemoWriter> Create(const std::string& path, bool relaxed = false)
{
    std::string error;
    auto writer = DemoWriter::Create(path, "1.2.3", relaxed, error);
    EXPECT_TRUE(writer) << error;
    return writer;
}

TEST(DemoFile, TheWriterWritesTheDocumentedLines)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("game.dem");
    auto writer = Create(path);
    for (const FrameInput& frame : SampleFrames()) writer->Write(frame);
    writer->Finish({{LevelEvent::Kind::kRestart, 0, 0}}, 0x0123456789abcdefull);
    EXPECT_EQ(writer->Error(), "");
    EXPECT_EQ(Read(path),
              "glomper-demo 1\n"
              "game 1.2.3\n"
              "pace own\n"
              "second 1799017909\n"
              "f 1.89999994e-07 ----\n"
              "jump\n"
              "second 1799017911\n"
              "f 0.0297027566 U---\n"
              "mouse 412 -3\n"
              "restart\n"
              "pace relaxed\n"
              "f 0.0166666675 UDLR\n"
              "pace own\n"
              "second 1799017912\n"
              "f 0.100000001 --L- -0.25 0.333333343 0 -1\n"
              "restart\n"
              "end 4 0123456789abcdef\n");
}

TEST(DemoFile, TheReaderGivesBackEveryFrameAsWritten)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("game.dem");
    const std::vector<FrameInput> frames = SampleFrames();
    auto writer = Create(path, true);
    for (const FrameInput& frame : frames) writer->Write(frame);
    writer->Finish({{LevelEvent::Kind::kJump, 0, 0}}, 42);

    std::string error;
    auto reader = DemoReader::Open(path, error);
    ASSERT_TRUE(reader) << error;
    EXPECT_TRUE(reader->StartsRelaxed());
    EXPECT_EQ(reader->GameVersion(), "1.2.3");
    FrameInput read;
    for (const FrameInput& frame : frames) {
        ASSERT_EQ(reader->Next(read), DemoReader::Step::kFrame) << reader->Fault();
        EXPECT_TRUE(read == frame) << "frame " << reader->FramesRead();
    }
    ASSERT_EQ(reader->Next(read), DemoReader::Step::kEnd) << reader->Fault();
    EXPECT_EQ(read.events, std::vector<LevelEvent>({{LevelEvent::Kind::kJump, 0, 0}}));
    EXPECT_EQ(reader->RecordedFrames(), 4u);
    EXPECT_EQ(reader->RecordedHash(), 42u);
    EXPECT_EQ(reader->Fault(), "");
}

TEST(DemoFile, ARecordingReplacesAnOldFileWholeAndIsReadableByOthers)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("game.dem");
    Write(path, "an old recording\n");
    auto writer = Create(path);
    // The header is in place before the first frame, and no temporary file is left.
    EXPECT_EQ(Read(path), "glomper-demo 1\ngame 1.2.3\npace own\n");
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 1u);
    struct stat status{};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_TRUE(status.st_mode & S_IRGRP);
    // Each frame reaches the file as it is written, before the recording ends.
    writer->Write(Frame(0.5f, 7, "----"));
    EXPECT_EQ(Read(path), "glomper-demo 1\ngame 1.2.3\npace own\nsecond 7\nf 0.5 ----\n");
}

TEST(DemoFile, ARecordingThatCannotBeCreatedSaysWhy)
{
    testsupport::TempDir dir;
    std::string error;
    EXPECT_FALSE(DemoWriter::Create(dir.File("no/such/folder/game.dem"), "1", false, error));
    EXPECT_EQ(error, "No such file or directory");
}

struct BadFile {
    const char* what;
    const char* text;
    const char* openError;  // empty: the header is read
    int framesBefore;       // frames played before the fault
    const char* fault;
};

// Names the case in the test's output, instead of its bytes.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.what; }

const char kHeader[] = "glomper-demo 1\ngame 1.0.0\npace own\n";

class DemoFileFaults : public ::testing::TestWithParam<BadFile> {};

TEST_P(DemoFileFaults, AreNamedAfterTheFramesBeforeThem)
{
    const BadFile& bad = GetParam();
    testsupport::TempDir dir;
    const std::string path = dir.File("bad.dem");
    Write(path, bad.text);
    std::string error;
    auto reader = DemoReader::Open(path, error);
    if (*bad.openError) {
        EXPECT_FALSE(reader);
        EXPECT_EQ(error, bad.openError);
        return;
    }
    ASSERT_TRUE(reader) << error;
    FrameInput frame;
    for (int i = 0; i < bad.framesBefore; ++i) {
        ASSERT_EQ(reader->Next(frame), DemoReader::Step::kFrame) << reader->Fault();
    }
    EXPECT_EQ(reader->Next(frame), DemoReader::Step::kFault);
    EXPECT_EQ(reader->Fault(), bad.fault);
    // A fault stays: nothing after it is played.
    EXPECT_EQ(reader->Next(frame), DemoReader::Step::kFault);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DemoFileFaults,
    ::testing::Values(
        BadFile{"empty", "", "not a demo of The Glomper", 0, ""},
        BadFile{"a picture", "\x89PNG\r\n\x1a\n", "not a demo of The Glomper", 0, ""},
        BadFile{"settings", "fullscreen = 0\npace = own\n", "not a demo of The Glomper", 0, ""},
        BadFile{"no version", "glomper-demo one\n", "not a demo of The Glomper", 0, ""},
        BadFile{"another version", "glomper-demo 2\ngame 9.0.0\npace own\n",
                "demo format version 2, this game plays version 1", 0, ""},
        BadFile{"cut in the header", "glomper-demo 1\ngame 1.0.0\n", "cut short in its header", 0, ""},
        BadFile{"cut in the first line", "glomper-de", "not a demo of The Glomper", 0, ""},
        BadFile{"no game line", "glomper-demo 1\npace own\n", "line 2 is not the game's version", 0, ""},
        BadFile{"unknown pace", "glomper-demo 1\ngame 1\npace fast\n", "line 3 is not the pace", 0, ""},
        BadFile{"cut after a frame", "glomper-demo 1\ngame 1.0.0\npace own\nsecond 5\nf 0.1 ----\n", "", 1,
                "cut short after 1 frames"},
        BadFile{"cut in a line", "glomper-demo 1\ngame 1.0.0\npace own\nsecond 5\nf 0.1 ----\nf 0.0", "", 1,
                "cut short after 1 frames"},
        BadFile{"a frame before its second", "glomper-demo 1\ngame 1.0.0\npace own\nf 0.1 ----\n", "", 0,
                "line 4 is not a demo line"},
        BadFile{"arrows out of order", "glomper-demo 1\ngame 1\npace own\nsecond 5\nf 0.1 D---\n", "", 0,
                "line 5 is not a demo line"},
        BadFile{"three sticks", "glomper-demo 1\ngame 1\npace own\nsecond 5\nf 0.1 ---- 0 0 0\n", "", 0,
                "line 5 is not a demo line"},
        BadFile{"five sticks", "glomper-demo 1\ngame 1\npace own\nsecond 5\nf 0.1 ---- 0 0 0 0 0\n", "", 0,
                "line 5 is not a demo line"},
        BadFile{"a time that is no number", "glomper-demo 1\ngame 1\npace own\nsecond 5\nf 0.1x ----\n", "", 0,
                "line 5 is not a demo line"},
        BadFile{"an unknown line", "glomper-demo 1\ngame 1\npace own\nsecond 5\nf 0.1 ----\nfly\n", "", 1,
                "line 6 is not a demo line"},
        BadFile{"an empty line", "glomper-demo 1\ngame 1\npace own\nsecond 5\n\n", "", 0,
                "line 5 is not a demo line"},
        BadFile{"a mouse without y", "glomper-demo 1\ngame 1\npace own\nsecond 5\nmouse 3\n", "", 0,
                "line 5 is not a demo line"},
        BadFile{"an end that counts otherwise",
                "glomper-demo 1\ngame 1\npace own\nsecond 5\nf 0.1 ----\nend 2 0000000000000001\n", "", 1,
                "the end line counts 2 frames, the file holds 1"},
        BadFile{"a short hash", "glomper-demo 1\ngame 1\npace own\nsecond 5\nf 0.1 ----\nend 1 1f\n", "", 1,
                "line 6 is not a demo line"},
        BadFile{"a line too long",
                "glomper-demo 1\ngame 1\npace own\nsecond 5\nf 0.1 ----\nmouse 1 "
                "11111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111"
                "111111111111111111111111111111\n",
                "", 1, "line 6 is not a demo line"}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

TEST(DemoFile, APipeIsPlayedAsItComesNotReadWholeFirst)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::FILE* in = fdopen(ends[1], "w");
    std::fputs(kHeader, in);
    std::fputs("second 5\nf 0.25 U---\n", in);
    std::fflush(in);
    std::string error;
    auto reader = DemoReader::Open("/dev/fd/" + std::to_string(ends[0]), error);
    ASSERT_TRUE(reader) << error;
    // The first frame comes while the writer still holds the pipe open.
    FrameInput frame;
    ASSERT_EQ(reader->Next(frame), DemoReader::Step::kFrame) << reader->Fault();
    EXPECT_FLOAT_EQ(frame.deltaTime, 0.25f);
    EXPECT_TRUE(frame.up);
    std::fputs("end 1 00000000000000ff\n", in);
    std::fclose(in);
    EXPECT_EQ(reader->Next(frame), DemoReader::Step::kEnd) << reader->Fault();
    close(ends[0]);
}

TEST(DemoFile, PercentilesAreTheNearestRank)
{
    const std::vector<double> none;
    EXPECT_EQ(PlaybackTiming::Percentile(none, 0.5), 0.0);
    const std::vector<double> one = {3.0};
    EXPECT_EQ(PlaybackTiming::Percentile(one, 0.95), 3.0);
    std::vector<double> twenty;
    for (int i = 1; i <= 20; ++i) twenty.push_back(i);
    EXPECT_EQ(PlaybackTiming::Percentile(twenty, 0.5), 10.0);
    EXPECT_EQ(PlaybackTiming::Percentile(twenty, 0.95), 19.0);
    EXPECT_EQ(PlaybackTiming::Percentile(twenty, 1.0), 20.0);
    std::vector<double> twentyOne = twenty;
    twentyOne.push_back(21);
    EXPECT_EQ(PlaybackTiming::Percentile(twentyOne, 0.5), 11.0);
    EXPECT_EQ(PlaybackTiming::Percentile(twentyOne, 0.95), 20.0);
}

}  // namespace
