// The audio classes' calls into the sound layer, seen through a recording
// device: what is loaded, with which arguments, in which order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/CMusicAudio.h"
#include "audio/CSoundAudio.h"
#include "audio/CSoundSystem.h"
#include "platform/SoundDevice.h"

namespace {

class RecordingDevice : public platform::SoundDevice {
public:
    bool opens = true;
    std::vector<std::string> calls;
    std::string OpenError() const override { return "the test's device says no"; }

    bool Open(int rate, int channels) override
    {
        Log("Open " + std::to_string(rate) + " " + std::to_string(channels));
        return opens;
    }
    void Close() override { Log("Close"); }
    int LoadSample(const std::string& path) override
    {
        Log("LoadSample " + path);
        // Samples and songs draw from one counter, raised before use: the first handle is 1, and 0
        // is never handed out.
        return ++handles;
    }
    void FreeSample(int sample) override { Log("FreeSample " + std::to_string(sample)); }
    int PlaySample(int sample, int volume, bool loop) override
    {
        Log("PlaySample " + std::to_string(sample) + " " + std::to_string(volume) + (loop ? " loop" : " once"));
        // Each play takes a new channel, 3, 4, 5 and so on, even when the same sample plays again.
        // These numbers stay apart from handles 1 and 2, so swapped arguments would show in the
        // log.
        return nextChannel++;
    }
    void StopChannel(int channel, int sample) override
    {
        Log("StopChannel " + std::to_string(channel) + " " + std::to_string(sample));
    }
    int LoadSong(const std::string& path) override
    {
        Log("LoadSong " + path);
        return ++handles;
    }
    void SetSongLooping(int song, bool loop) override
    {
        Log("SetSongLooping " + std::to_string(song) + (loop ? " on" : " off"));
    }
    void SetSongVolume(int song, int volume) override
    {
        Log("SetSongVolume " + std::to_string(song) + " " + std::to_string(volume));
    }
    void PlaySong(int song) override { Log("PlaySong " + std::to_string(song)); }

private:
    void Log(const std::string& call) { calls.push_back(call); }
    int handles = 0;
    int nextChannel = 3;
};

class AudioCallsTest : public ::testing::Test {
protected:
    // The recorder must be in place before the test body constructs its audio objects. The device
    // it replaces is kept for TearDown to put back.
    void SetUp() override { previous = platform::SetSoundDevice(&device); }
    void TearDown() override { platform::SetSoundDevice(previous); }

    RecordingDevice device;
    platform::SoundDevice* previous = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(AudioCallsTest, SoundSystemOpensAtFullRateWith32ChannelsAndClosesSilently)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    { CSoundSystem system; }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(device.calls, (Calls{"Open 44100 32", "Close"}));
}

TEST_F(AudioCallsTest, SoundSystemReportsADeviceThatDoesNotOpenWithItsReason)
{
    device.opens = false;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    { CSoundSystem system; }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "No sound: the sound device cannot be opened (the test's device says no)\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(AudioCallsTest, SampleIsLoadedOncePlayedWithItsSettingsAndFreed)
{
    {
        CSoundAudio sound("media/CHICKEN2.wav", false, 128);
        EXPECT_EQ(sound.volume, 128);
        EXPECT_FALSE(sound.loop);
        sound.Play();
        sound.Play();
        CSoundAudio ambience("media/summer.wav", true, 32);
        ambience.Play();
    }
    // Two plays of the first sound need just one load. The frees run in reverse order of
    // construction, so sample 2 goes before sample 1.
    EXPECT_EQ(device.calls, (Calls{"LoadSample media/CHICKEN2.wav", "PlaySample 1 128 once", "PlaySample 1 128 once",
                                   "LoadSample media/summer.wav", "PlaySample 2 32 loop", "FreeSample 2",
                                   "FreeSample 1"}));
}

// Stop aims at the sound's own latest copy; before any Play it names no
// channel, so the ambience that holds the first channel is never cut.
TEST_F(AudioCallsTest, StopNamesTheChannelOfTheSoundsLatestPlay)
{
    CSoundAudio ambience("media/summer.wav", true, 32);
    CSoundAudio wonder("media/wonder.wav", false, 128);
    ambience.Play();  // channel 3
    wonder.Stop();
    wonder.Play();  // channel 4
    wonder.Play();  // channel 5
    wonder.Stop();
    // The early Stop still reaches the device, with channel -1. The later one names channel 5, so
    // the copy on channel 4 gets no stop call. Both sounds are still alive here, hence no
    // FreeSample lines.
    EXPECT_EQ(device.calls, (Calls{"LoadSample media/summer.wav", "LoadSample media/wonder.wav",
                                   "PlaySample 1 32 loop", "StopChannel -1 2", "PlaySample 2 128 once",
                                   "PlaySample 2 128 once", "StopChannel 5 2"}));
    // Stop leaves the stored channel as it was.
    EXPECT_EQ(wonder.channel, 5);
}

TEST_F(AudioCallsTest, SongIsLoadedWithItsLoopFlagAndPlayedAtItsVolume)
{
    CMusicAudio music("media/canyon.mid", true, 32);
    music.Play();
    EXPECT_EQ(device.calls,
              (Calls{"LoadSong media/canyon.mid", "SetSongLooping 1 on", "SetSongVolume 1 32", "PlaySong 1"}));
}

// Named for a later load, a sound or a song reads nothing until Load, plays
// nothing before it (the device is handed "none") and loads once however
// often Load is called.
TEST_F(AudioCallsTest, LoadLaterReadsTheFileOnlyAtTheFirstLoad)
{
    CSoundAudio sound("media/CHICKEN2.wav", false, 128, CAudio::LoadLater{});
    CMusicAudio music("media/canyon.mid", true, 32, CAudio::LoadLater{});
    const struct {
        const char* name;
        std::function<void()> load, play;
        Calls beforeLoad, afterLoads;
    } cases[] = {
        {"sound", [&] { sound.Load(); }, [&] { sound.Play(); }, {"PlaySample 0 128 once"},
         {"LoadSample media/CHICKEN2.wav", "PlaySample 1 128 once"}},
        {"song", [&] { music.Load(); }, [&] { music.Play(); }, {"SetSongVolume 0 32", "PlaySong 0"},
         {"LoadSong media/canyon.mid", "SetSongLooping 2 on", "SetSongVolume 2 32", "PlaySong 2"}},
    };
    for (const auto& c : cases) {
        device.calls.clear();
        c.play();
        EXPECT_EQ(device.calls, c.beforeLoad) << c.name;
        device.calls.clear();
        c.load();
        c.load();
        c.play();
        EXPECT_EQ(device.calls, c.afterLoads) << c.name;
    }
}

}  // namespace
