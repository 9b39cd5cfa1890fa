// The background song: a well-formed standard MIDI file of one to three
// minutes with General MIDI parts, and a real synthesiser makes music of it
// for as long as the file says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "testsupport/GameFolder.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSong = fs::path(testsupport::GameFolder()) / "media" / "canyon.mid";

struct Song {
    int division = 0;                          // ticks per quarter note
    uint32_t endTick = 0;                      // latest end of track
    std::map<uint32_t, uint32_t> tempo;        // tick -> microseconds per quarter
    std::set<int> programmed;                  // channels that got a program before their first note
    std::map<int, int> notes;                  // channel -> note-ons
    std::map<std::pair<int, int>, int> held;   // (channel, key) -> notes sounding
    bool overlapping = false;                  // a key struck again while still held
    int timeSignatureNumerator = 4;

    double Seconds() const
    {
        double seconds = 0;
        uint32_t tick = 0, perQuarter = 500000;
        for (const auto& [at, value] : tempo) {
            if (at >= endTick) break;
            seconds += static_cast<double>(at - tick) * perQuarter / division / 1e6;
            tick = at;
            perQuarter = value;
        }
        return seconds + static_cast<double>(endTick - tick) * perQuarter / division / 1e6;
    }
};

// Parses every event; any length or count that runs outside its chunk fails.
bool ParseMidi(const std::vector<uint8_t>& b, Song& song, std::string& why)
{
    auto be = [&](size_t at, int bytes) {
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) v = v << 8 | b[at + i];
        return v;
    };
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd" || be(4, 4) != 6) {
        why = "no MThd header";
        return false;
    }
    const uint32_t format = be(8, 2), tracks = be(10, 2);
    song.division = static_cast<int>(be(12, 2));
    if (format > 1 || tracks == 0 || song.division == 0 || song.division & 0x8000) {
        why = "unexpected format, track count or division";
        return false;
    }
    size_t at = 14;
    for (uint32_t t = 0; t < tracks; ++t) {
        if (at + 8 > b.size() || std::string(b.begin() + at, b.begin() + at + 4) != "MTrk") {
            why = "missing MTrk";
            return false;
        }
        const size_t end = at + 8 + be(at + 4, 4);
        if (end > b.size()) {
            why = "track runs past the file";
            return false;
        }
        size_t p = at + 8;
        uint32_t tick = 0;
        uint8_t status = 0;
        bool ended = false;
        auto var = [&](uint32_t& value) {
            value = 0;
            for (int i = 0; i < 4; ++i) {
                if (p >= end) return false;
                const uint8_t byte = b[p++];
                value = value << 7 | (byte & 0x7F);
                if (!(byte & 0x80)) return true;
            }
            return false;
        };
        while (p < end && !ended) {
            uint32_t delta = 0;
            if (!var(delta)) break;
            tick += delta;
            if (p >= end) break;
            if (b[p] & 0x80) status = b[p++];
            if (status == 0xFF) {
                if (p >= end) break;
                const uint8_t type = b[p++];
                uint32_t length = 0;
                if (!var(length) || p + length > end) break;
                if (type == 0x51 && length == 3) song.tempo[tick] = be(p, 3);
                if (type == 0x58 && length == 4) song.timeSignatureNumerator = b[p];
                if (type == 0x2F) {
                    ended = true;
                    song.endTick = std::max(song.endTick, tick);
                }
                p += length;
                status = 0;
            } else if (status == 0xF0 || status == 0xF7) {
                uint32_t length = 0;
                if (!var(length) || p + length > end) break;
                p += length;
                status = 0;
            } else if (status >= 0x80) {
                const int kind = status & 0xF0, channel = status & 0x0F;
                const size_t size = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
                if (p + size > end) break;
                const int key = b[p], velocity = size > 1 ? b[p + 1] : 0;
                p += size;
                if (kind == 0xC0 && !song.notes.count(channel)) song.programmed.insert(channel);
                if (kind == 0x90 && velocity > 0) {
                    ++song.notes[channel];
                    if (song.held[{channel, key}]++ > 0) song.overlapping = true;
                } else if (kind == 0x80 || kind == 0x90) {
                    --song.held[{channel, key}];
                }
            } else {
                break;  // data byte without a running status
            }
        }
        if (!ended || p != end) {
            why = "track " + std::to_string(t) + " does not end with its end-of-track event";
            return false;
        }
        at = end;
    }
    if (at != b.size()) why = "bytes after the last track";
    return why.empty();
}

Song LoadSong()
{
    std::ifstream file(kSong, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Song song;
    std::string why;
    EXPECT_TRUE(ParseMidi(bytes, song, why)) << why;
    return song;
}

TEST(CanyonSong, IsAWellFormedGeneralMidiSongOfOneToThreeMinutes)
{
    const Song song = LoadSong();
    EXPECT_GE(song.Seconds(), 60.0);
    EXPECT_LE(song.Seconds(), 180.0);
    // Drums on channel 10 and at least a melody and a bass on others, each
    // of those with its instrument chosen before it plays.
    EXPECT_GT(song.notes.count(9) ? song.notes.at(9) : 0, 50);
    int melodic = 0;
    for (const auto& [channel, count] : song.notes) {
        if (channel == 9) continue;
        ++melodic;
        EXPECT_TRUE(song.programmed.count(channel)) << "channel " << channel + 1 << " plays without a program";
    }
    EXPECT_GE(melodic, 2);
    // Every note is released, and none is struck twice on top of itself.
    for (const auto& [note, count] : song.held) {
        EXPECT_EQ(count, 0) << "channel " << note.first + 1 << " key " << note.second;
    }
    EXPECT_FALSE(song.overlapping);
    // The loop restarts on a bar line, so the beat goes on across it.
    ASSERT_GT(song.division, 0);
    EXPECT_EQ(song.endTick % (song.division * song.timeSignatureNumerator), 0u);
}

const char* const kSoundFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
};

TEST(CanyonSong, SynthesisedItSoundsForTheWholeLengthTheFileGives)
{
    std::string soundFont;
    for (const char* path : kSoundFonts) {
        if (fs::exists(path)) {
            soundFont = path;
            break;
        }
    }
    ASSERT_FALSE(soundFont.empty()) << "no General MIDI sound font installed";
    ASSERT_EQ(std::system("command -v fluidsynth >/dev/null"), 0) << "the fluidsynth program is missing";

    const Song song = LoadSong();
    const int rate = 22050;
    const testsupport::TempDir folder("glomper-canyon");
    const fs::path rendered = folder.Path() / "canyon.raw";
    const std::string command = "fluidsynth -ni -q -T raw -O s16 -r " + std::to_string(rate) + " -F '" +
                                rendered.string() + "' '" + soundFont + "' '" + kSong.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream file(rendered, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    // Stereo 16-bit frames; the synthesiser lets the last notes ring out a little.
    const long frames = static_cast<long>(bytes.size() / 4);
    const double seconds = static_cast<double>(frames) / rate;
    EXPECT_GE(seconds, song.Seconds() - 0.1);
    EXPECT_LE(seconds, song.Seconds() + 6.0);

    // Music all the way through: no five seconds of the song are silent.
    const long window = 5 * rate;
    const long songFrames = std::min(frames, static_cast<long>(song.Seconds() * rate));
    for (long first = 0; first + window <= songFrames; first += window) {
        double sum = 0;
        for (long f = first; f < first + window; ++f) {
            int16_t left, right;
            std::memcpy(&left, &bytes[f * 4], 2);
            std::memcpy(&right, &bytes[f * 4 + 2], 2);
            sum += static_cast<double>(left) * left + static_cast<double>(right) * right;
        }
        EXPECT_GT(std::sqrt(sum / (2 * window)), 30.0) << "silent from " << first / rate << " s";
    }
}

}  // namespace
