// The audio classes on the real mixer, with SDL's "disk" driver writing the
// mixed output (44100 Hz, 16-bit stereo) to a file that the tests analyse.
// The driver runs in real time; each case listens until the mixer has written
// the stretch of output it analyses, however far it falls behind the clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "assetgen/formats/WavWriter.h"
#include "audio/CMusicAudio.h"
#include "audio/CSoundAudio.h"
#include "audio/CSoundSystem.h"
#include "testsupport/ByteFiles.h"
#include "testsupport/StderrCapture.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr int kBlock = kRate / 20;  // 50 ms; test tones fit whole cycles into it

class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        output = dir.File("output.raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    // A 44100 Hz mono WAV of a sine of frequencyHz at amplitude (of full scale).
    std::string Tone(const std::string& name, float frequencyHz, float seconds, float amplitude)
    {
        std::vector<float> samples(static_cast<size_t>(seconds * kRate));
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = amplitude * std::sin(6.28318530718f * frequencyHz * i / kRate);
        }
        return Write(name, samples);
    }

    // A constant level: its loudness in the output is exactly its level times the volume.
    std::string Constant(const std::string& name, float level, float seconds)
    {
        return Write(name, std::vector<float>(static_cast<size_t>(seconds * kRate), level));
    }

    // Frames written so far (each frame: two 16-bit samples).
    long FramesNow() const
    {
        std::error_code error;
        const auto bytes = fs::file_size(output, error);
        return error ? 0 : static_cast<long>(bytes / 4);
    }

    // Returns once the mixer has written milliseconds more of output.
    void Listen(int milliseconds) const
    {
        const long target = FramesNow() + static_cast<long>(milliseconds) * kRate / 1000;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (FramesNow() < target) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the mixer stopped writing";
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The left channel of the whole output; call after the sound system is gone.
    std::vector<float> Output() const
    {
        std::ifstream file(output, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<float> left(bytes.size() / 4);
        for (size_t i = 0; i < left.size(); ++i) {
            int16_t value;
            std::memcpy(&value, &bytes[i * 4], 2);
            left[i] = value / 32768.0f;
        }
        return left;
    }

    testsupport::TempDir dir{"glomper-audio"};
    std::string output;

private:
    std::string Write(const std::string& name, const std::vector<float>& samples)
    {
        const std::string path = dir.File(name);
        EXPECT_TRUE(assetgen::WriteWav(path, samples, kRate, 1));
        return path;
    }
};

// Amplitude (of full scale) of a sine of frequencyHz in the block from first.
float ToneIn(const std::vector<float>& out, long first, float frequencyHz)
{
    // Goertzel over a block that holds whole cycles of the test tones.
    const float k = 2.0f * std::cos(6.28318530718f * frequencyHz / kRate);
    float s1 = 0.0f, s2 = 0.0f;
    for (long i = first; i < first + kBlock; ++i) {
        const float s = out[i] + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const float power = s1 * s1 + s2 * s2 - k * s1 * s2;
    return 2.0f * std::sqrt(std::max(power, 0.0f)) / kBlock;
}

float MeanIn(const std::vector<float>& out, long first)
{
    float sum = 0.0f;
    for (long i = first; i < first + kBlock; ++i) sum += out[i];
    return sum / kBlock;
}

long Blocks(const std::vector<float>& out)
{
    return static_cast<long>(out.size()) / kBlock;
}

constexpr float kLow = 440.0f, kHigh = 1000.0f;

TEST_F(AudioOutputTest, PlayedSampleAndLoopingAmbienceReachTheOutputAtTheirVolumes)
{
    const std::string ambiencePath = Tone("ambience.wav", kLow, 0.25f, 0.5f);
    const std::string effectPath = Tone("effect.wav", kHigh, 0.2f, 0.5f);
    testing::internal::CaptureStdout();
    {
        CSoundSystem system;
        CSoundAudio ambience(ambiencePath.c_str(), true, 32);
        CSoundAudio effect(effectPath.c_str(), false, 128);
        ambience.Play();
        effect.Play();
        Listen(900);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const std::vector<float> out = Output();
    ASSERT_GT(Blocks(out), 12);

    // The ambience is four times as long as its sample and never stops; the
    // effect sounds once for its 0.2 s. Volumes 32 and 128 of 255 become 16
    // and 64 of the mixer's 128, times the tones' amplitude of 0.5.
    int ambienceBlocks = 0;
    long ambienceStart = -1;
    std::vector<float> effectLevels;  // the blocks that hold the effect, in order
    for (long b = 0; b + 1 < Blocks(out); ++b) {
        const float low = ToneIn(out, b * kBlock, kLow);
        const float high = ToneIn(out, b * kBlock, kHigh);
        if (low > 0.03f) {
            if (ambienceStart < 0) ambienceStart = b;
            ++ambienceBlocks;
            // The first block holds the start and is only partly filled.
            if (b > ambienceStart) {
                EXPECT_NEAR(low, 0.5f * 16 / 128, 0.005f) << "block " << b;
            }
        } else {
            EXPECT_LT(ambienceStart, 0) << "the ambience stopped in block " << b;
        }
        if (high > 0.03f) effectLevels.push_back(high);
    }
    EXPECT_GE(ambienceBlocks, 12);
    const int effectBlocks = static_cast<int>(effectLevels.size());
    EXPECT_GE(effectBlocks, 3);
    EXPECT_LE(effectBlocks, 5);
    // The first and the last of them hold the start and the end and are only
    // partly filled; the ones between carry the full level.
    for (int i = 1; i + 1 < effectBlocks; ++i) {
        EXPECT_NEAR(effectLevels[i], 0.5f * 64 / 128, 0.01f) << "effect block " << i;
    }
}

TEST_F(AudioOutputTest, StopSilencesOnlyTheChannelOfItsOwnSound)
{
    const std::string lowPath = Tone("low.wav", kLow, 0.25f, 0.5f);
    const std::string highPath = Tone("high.wav", kHigh, 0.25f, 0.5f);
    long stoppedAt = 0;
    {
        CSoundSystem system;
        CSoundAudio ambience(lowPath.c_str(), true, 128);
        CSoundAudio wonder(highPath.c_str(), true, 128);
        ambience.Play();
        wonder.Stop();  // never played: stops nothing, the ambience holds the first channel
        wonder.Play();
        Listen(400);
        stoppedAt = FramesNow();
        wonder.Stop();
        Listen(400);
    }
    const std::vector<float> out = Output();
    const long stopBlock = stoppedAt / kBlock;
    ASSERT_GT(stopBlock, 4);
    ASSERT_GT(Blocks(out), stopBlock + 6);
    for (long b = stopBlock - 3; b < stopBlock - 1; ++b) {
        EXPECT_GT(ToneIn(out, b * kBlock, kLow), 0.2f) << "block " << b;
        EXPECT_GT(ToneIn(out, b * kBlock, kHigh), 0.2f) << "block " << b;
    }
    // A block or two of latency between the call and the output.
    for (long b = stopBlock + 3; b + 1 < Blocks(out); ++b) {
        EXPECT_GT(ToneIn(out, b * kBlock, kLow), 0.2f) << "block " << b;
        EXPECT_LT(ToneIn(out, b * kBlock, kHigh), 0.002f) << "block " << b;
    }
}

TEST_F(AudioOutputTest, StopLeavesAChannelThatHasMovedOnToAnotherSound)
{
    const std::string shortPath = Tone("short.wav", kHigh, 0.1f, 0.5f);
    const std::string loopPath = Tone("loop.wav", kLow, 0.25f, 0.5f);
    {
        CSoundSystem system;
        CSoundAudio quick(shortPath.c_str(), false, 128);
        CSoundAudio ambience(loopPath.c_str(), true, 128);
        quick.Play();
        // Once the mixer has written past the short sound's end it has freed
        // the channel.
        Listen(500);
        ambience.Play();
        ASSERT_EQ(ambience.channel, quick.channel) << "the case needs the freed channel to be taken again";
        quick.Stop();
        Listen(700);
    }
    const std::vector<float> out = Output();
    const long tail = Blocks(out) - 4;
    ASSERT_GT(tail, 8);
    for (long b = tail; b < tail + 3; ++b) EXPECT_GT(ToneIn(out, b * kBlock, kLow), 0.2f) << "block " << b;
}

TEST_F(AudioOutputTest, TwoPlaysOfOneSoundOverlapOnTwoChannels)
{
    const std::string path = Constant("level.wav", 0.25f, 0.6f);
    int first = -1, second = -1;
    {
        CSoundSystem system;
        CSoundAudio chicken(path.c_str(), false, 128);
        chicken.Play();
        first = chicken.channel;
        Listen(250);
        chicken.Play();
        second = chicken.channel;
        Listen(800);
    }
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    EXPECT_NE(first, second);
    // One copy at volume 128 gives 0.25 x 64/128; both together twice that.
    const std::vector<float> out = Output();
    int single = 0, both = 0;
    for (long b = 0; b < Blocks(out); ++b) {
        const float level = MeanIn(out, b * kBlock);
        if (std::fabs(level - 0.125f) < 0.003f) ++single;
        if (std::fabs(level - 0.25f) < 0.003f) ++both;
    }
    EXPECT_GE(single, 4);
    EXPECT_GE(both, 4);
}

// An output that cannot be opened leaves the game silent and says why; once
// that sound system is gone, the next one opens the output and plays.
TEST_F(AudioOutputTest, AnOutputThatDoesNotOpenGivesWayToTheNextSoundSystem)
{
    const std::string effectPath = Tone("effect.wav", kHigh, 0.2f, 0.5f);
    setenv("SDL_DISKAUDIOFILE", dir.File("no-such-folder/output.raw").c_str(), 1);
    {
        testing::internal::CaptureStderr();
        CSoundSystem system;
        EXPECT_EQ(0u, testing::internal::GetCapturedStderr().find("No sound: the sound device cannot be opened ("));
        CSoundAudio effect(effectPath.c_str(), false, 128);
        EXPECT_EQ(0, effect.sample);
    }
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    {
        CSoundSystem system;
        CSoundAudio effect(effectPath.c_str(), false, 128);
        EXPECT_NE(0, effect.sample);
        effect.Play();
        Listen(300);
    }
    const std::vector<float> out = Output();
    float loudest = 0.0f;
    for (long b = 0; b + 1 < Blocks(out); ++b) loudest = std::max(loudest, ToneIn(out, b * kBlock, kHigh));
    EXPECT_NEAR(0.5f * 64 / 128, loudest, 0.01f);
}

TEST_F(AudioOutputTest, MissingFilesStaySilentWithoutHarm)
{
    {
        CSoundSystem system;
        testing::internal::CaptureStderr();
        CSoundAudio ambience("media/no_such_sound.wav", true, 32);
        CMusicAudio music("media/no_such_song.mid", true, 32);
        EXPECT_EQ(testsupport::LoadFailureLine("media/no_such_sound.wav", "missing") +
                      testsupport::LoadFailureLine("media/no_such_song.mid", "missing"),
                  testing::internal::GetCapturedStderr());
        EXPECT_EQ(ambience.sample, 0);
        EXPECT_EQ(music.song, 0);
        ambience.Play();
        ambience.Stop();
        music.Play();
        Listen(200);
    }
    const std::vector<float> out = Output();
    ASSERT_FALSE(out.empty());
    for (float s : out) ASSERT_EQ(s, 0.0f);
}

TEST_F(AudioOutputTest, BrokenFilesAreNamedAndLoadNothing)
{
    const testsupport::Bytes wav = testsupport::ReadBytes(Tone("good.wav", kLow, 0.1f, 0.5f));
    const std::string unknown = "not a sound of a kind the reader knows (";
    const struct {
        const char* what;
        testsupport::Bytes file;
        std::string problem;  // how the failure line starts after the file's name
    } cases[] = {
        {"empty", {}, "truncated (empty)"},
        {"cut inside the header", testsupport::Bytes(wav.begin(), wav.begin() + 30), unknown},
        {"no sound at all", testsupport::Bytes(2000, 'x'), unknown},
    };
    CSoundSystem system;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = testsupport::WriteBytes(dir.File("bad.wav"), c.file);
        int sample = -1;
        const std::string printed = testsupport::StderrOf([&] { sample = CSoundAudio(path.c_str(), false, 128).sample; });
        EXPECT_EQ(0, sample);
        const std::string line = testsupport::LoadFailureLine(path, c.problem);
        EXPECT_EQ(0u, printed.find(line.substr(0, line.size() - 1))) << printed;
        EXPECT_EQ(printed.size() - 1, printed.find('\n')) << printed;
    }
}

TEST_F(AudioOutputTest, TheSongReachesTheOutput)
{
    {
        CSoundSystem system;
        CMusicAudio music("media/canyon.mid", true, 128);
        ASSERT_NE(music.song, 0) << "no General MIDI sound font or unreadable song";
        music.Play();
        Listen(1500);
    }
    const std::vector<float> out = Output();
    ASSERT_GT(out.size(), static_cast<size_t>(kRate));
    float energy = 0.0f;
    for (size_t i = out.size() - kRate; i < out.size(); ++i) energy += out[i] * out[i];
    EXPECT_GT(std::sqrt(energy / kRate), 0.002f);
}

TEST_F(AudioOutputTest, WithoutADeviceTheMessageComesOnceWithSdlsReasonAndEverythingStaysQuiet)
{
    const std::string path = Tone("tone.wav", kLow, 0.1f, 0.5f);
    // An unknown driver fails in SDL itself; ALSA with a device it does not
    // know fails in ALSA's library, which would print lines of its own.
    const struct {
        const char* driver;
        const char* device;
        const char* reason;
    } cases[] = {
        {"no_such_driver", "", "Audio target 'no_such_driver' not available"},
        {"alsa", "no_such_device", "ALSA: Couldn't open audio device: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        setenv("AUDIODEV", c.device, 1);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        {
            CSoundSystem system;
            CSoundAudio sound(path.c_str(), false, 128);
            CMusicAudio music("media/canyon.mid", true, 32);
            EXPECT_EQ(sound.sample, 0);
            EXPECT_EQ(music.song, 0);
            sound.Play();
            sound.Stop();
            music.Play();
        }
        unsetenv("AUDIODEV");
        // One line, with SDL's reason; nothing for the sounds themselves.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("No sound: the sound device cannot be opened (") + c.reason + ")\n");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_FALSE(fs::exists(output));
    }
}

}  // namespace
