// "Canyon": a relaxed tune in D major, 96 beats per minute, 40 bars (100 s),
// written so that its last bar turns back into its first for endless looping.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "assetgen/formats/MidiWriter.h"
#include "assetgen/sounds/SoundParts.h"
#include "assetgen/sounds/SoundSynth.h"

namespace assetgen {
namespace {

constexpr int kTicksPerQuarter = 480;
// An eighth is 240 ticks and a bar 1920. Keep the resolution divisible by 4, because drum hits
// halve the eighth once more, to 120 ticks.
constexpr uint32_t kEighth = kTicksPerQuarter / 2;
constexpr uint32_t kBar = kTicksPerQuarter * 4;
constexpr uint32_t kMicrosecondsPerQuarter = 625000;  // 96 beats per minute

// General MIDI channels and programs (programs counted from 0).
constexpr int kMelodyChannel = 0, kGuitarChannel = 1, kBassChannel = 2, kStringsChannel = 3, kDrumChannel = 9;
constexpr int kPanFlute = 75, kFlute = 73, kSteelGuitar = 25, kAcousticBass = 32, kStrings = 48;
// Drum keys on channel 10.
constexpr int kKick = 36, kSideStick = 37, kClosedHat = 42, kCrash = 49, kRide = 51, kHighTom = 50, kMidTom = 47,
              kShaker = 70;

enum class Part { Intro, A, B, Outro };

// chords and melody must hold the same number of bars: WriteCanyonSong counts the bars in chords
// and uses the same index for melody. The lengths in a melody bar add up to 8 eighths.
struct Section {
    Part part;
    int melodyProgram;
    bool strings;
    const char* chords;  // one entry per bar, "|"-separated; two chords in a bar split it in halves
    const char* melody;  // note:eighths, "r" for a rest, "|" between bars
};

// The sections add up to 4 + 8 + 8 + 8 + 8 + 4 = 40 bars. The outro ends on A, the dominant, which
// pulls back to the D that opens the intro.
const Section kSong[] = {
    {Part::Intro, kPanFlute, false, "D|G|D|A", "r:8|r:8|r:8|r:4 A4:2 C#5:2"},
    {Part::A, kPanFlute, false, "D|Bm|G|A|D|Bm|Em A|D",
     "F#4:2 A4:2 D5:3 C#5:1|B4:2 A4:2 F#4:4|G4:2 B4:2 D5:2 E5:2|C#5:3 B4:1 A4:4|"
     "F#4:2 A4:2 D5:3 E5:1|F#5:2 E5:2 D5:2 B4:2|G4:2 B4:2 A4:2 C#5:2|D5:6 r:2"},
    {Part::A, kPanFlute, false, "D|Bm|G|A|D|Bm|G|A",
     "F#4:2 A4:2 D5:3 C#5:1|B4:2 A4:2 F#4:4|G4:2 B4:2 D5:2 E5:2|C#5:3 D5:1 E5:4|"
     "A5:2 F#5:2 D5:3 E5:1|F#5:2 D5:2 B4:4|G4:2 A4:2 B4:2 D5:2|C#5:2 B4:2 A4:4"},
    {Part::B, kFlute, true, "G|A|F#m|Bm|G|A|Em|A7",
     "B4:2 D5:2 G5:4|F#5:2 E5:2 C#5:4|C#5:2 F#5:2 A5:4|F#5:3 E5:1 D5:4|"
     "B4:2 D5:2 E5:2 G5:2|F#5:2 E5:2 D5:2 C#5:2|B4:2 E5:2 G5:2 E5:2|C#5:4 E5:2 G5:2"},
    {Part::A, kPanFlute, true, "D|Bm|G|A|D|Bm|Em A|D",
     "F#4:2 A4:2 D5:3 C#5:1|B4:2 A4:2 F#4:4|G4:2 B4:2 D5:2 E5:2|C#5:3 B4:1 A4:4|"
     "F#4:2 A4:2 D5:3 E5:1|F#5:2 E5:2 D5:2 B4:2|G4:2 B4:2 A4:2 C#5:2|D5:6 r:2"},
    {Part::Outro, kPanFlute, false, "G|A|D|A", "B4:4 D5:4|C#5:4 A4:4|F#4:8|r:8"},
};

// An empty piece between two separators is kept, so later bars hold their index, but a separator
// at the very end adds no piece.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) parts.push_back(part);
    return parts;
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::stringstream stream(text);
    std::string word;
    while (stream >> word) words.push_back(word);
    return words;
}

// Pitch class of a note letter with an optional sharp ("C#" = 1).
int PitchClass(const std::string& name, size_t& used)
{
    static const int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // The letter indexes the table directly, so a name must start with a capital A to G.
    int pc = kLetters[name[0] - 'A'];
    // used tells the caller where the rest of the name begins: the octave for Key, the quality for
    // ParseChord.
    used = 1;
    if (name.size() > 1 && name[1] == '#') {
        ++pc;
        used = 2;
    }
    return pc % 12;
}

// "F#4" -> 66 (middle C, C4, is 60).
int Key(const std::string& name)
{
    size_t used = 0;
    const int pc = PitchClass(name, used);
    // The octave digits follow the letter and sharp: "C#5" gives pc 1 and octave 5, so 12 * 6 + 1
    // = 73. Without digits there, stoi throws.
    return 12 * (std::stoi(name.substr(used)) + 1) + pc;
}

struct Chord {
    int root;               // pitch class
    std::vector<int> tones;  // intervals above the root
};

// Starts from a major triad and replaces it for "m" or "7"; another suffix leaves it major. "F#m"
// becomes root 6 with {0, 3, 7}, "A7" root 9 with {0, 4, 7, 10}. Tones 0 to 2 are present in each
// case, which Arpeggio and Pad rely on.
Chord ParseChord(const std::string& name)
{
    size_t used = 0;
    Chord chord{PitchClass(name, used), {0, 4, 7}};
    const std::string quality = name.substr(used);
    if (quality == "m") chord.tones = {0, 3, 7};
    if (quality == "7") chord.tones = {0, 4, 7, 10};
    return chord;
}

// A key with pitch class pc in [low, low + 11].
int InRange(int pc, int low)
{
    // The remainder is negative when pc is below low, hence the second + 12 and % 12. For pc 9 and
    // low 50, -41 % 12 is -5, which becomes 7 and gives key 57.
    return low + ((pc - low) % 12 + 12) % 12;
}

struct Tracks {
    MidiTrack conductor, melody, guitar, bass, strings, drums;
};

// Small deterministic variations of loudness, so the parts do not sound machine-stamped.
int Humanize(Noise& noise, int velocity)
{
    // The cast cuts toward zero, so the change is nearly always -4 to 4. Each call draws one
    // number from the shared generator, so adding or reordering notes changes the loudness of the
    // notes after them.
    return velocity + static_cast<int>(noise.Range(-5.0f, 5.0f));
}

// Plays one guitar note per eighth from a fixed pattern of eight, so eighths must not exceed 8. A
// half-bar chord uses just the first four.
void Arpeggio(Tracks& t, Noise& noise, uint32_t start, uint32_t eighths, const Chord& chord, Part part)
{
    const int root = InRange(chord.root, 50);
    const int third = chord.tones[1];
    // A seventh chord puts its seventh at the peak of the figure; a triad has the third an octave
    // up instead. D gives 50 57 62 66 62 57 62 66, A7 gives 57 64 69 67 69 64 69 73.
    const int top = chord.tones.size() > 3 ? chord.tones[3] : 12 + third;
    const int pattern[] = {root, root + 7, root + 12, root + top, root + 12, root + 7, root + 12, root + 12 + third};
    const int base = part == Part::Intro || part == Part::Outro ? 56 : 62;
    for (uint32_t i = 0; i < eighths; ++i) {
        const int accent = i % 4 == 0 ? 10 : 0;
        // Each string rings into the next note, but none past its chord.
        const uint32_t length = i + 1 < eighths ? kEighth * 2 : kEighth;
        t.guitar.Note(start + i * kEighth, length, kGuitarChannel, pattern[i], Humanize(noise, base + accent));
    }
}

void Bass(Tracks& t, Noise& noise, uint32_t start, uint32_t eighths, const Chord& chord, Part part)
{
    const int root = InRange(chord.root, 38);
    // Takes the fifth below the root when the one above would pass key 50. D (38) goes up to 45,
    // but A (45) goes down to 40, the same pitch class.
    const int fifth = root + 7 > 50 ? root - 5 : root + 7;
    if (part == Part::Intro) {
        t.bass.Note(start, eighths * kEighth - 20, kBassChannel, root, Humanize(noise, 70));
        return;
    }
    // A full bar is split 3 + 1 + 3 + 1 eighths. The notes stop 20 ticks early, so that a repeated
    // key is released before it sounds again.
    if (eighths == 8) {
        t.bass.Note(start, kEighth * 3 - 20, kBassChannel, root, Humanize(noise, 90));
        t.bass.Note(start + kEighth * 3, kEighth - 20, kBassChannel, root, Humanize(noise, 70));
        t.bass.Note(start + kEighth * 4, kEighth * 3 - 20, kBassChannel, fifth, Humanize(noise, 84));
        t.bass.Note(start + kEighth * 7, kEighth - 20, kBassChannel, root + 12 > 52 ? root : root + 12,
                    Humanize(noise, 68));
    } else {
        // Two quarter notes, root and fifth, which fill a chord of 4 eighths exactly.
        t.bass.Note(start, kEighth * 2 - 20, kBassChannel, root, Humanize(noise, 88));
        t.bass.Note(start + kEighth * 2, kEighth * 2 - 20, kBassChannel, fifth, Humanize(noise, 76));
    }
}

void Pad(Tracks& t, Noise& noise, uint32_t start, uint32_t eighths, const Chord& chord)
{
    const int root = InRange(chord.root, 55);
    // Three voices only: a seventh is left out here, so A7 sounds as plain A in the strings while
    // the guitar plays the full chord.
    for (int interval : {0, chord.tones[1], 7}) {
        t.strings.Note(start, eighths * kEighth - 10, kStringsChannel, root + interval, Humanize(noise, 52));
    }
}

// bar is the tick at which the bar starts, not its number. The hits need not be added in time
// order within the bar.
void DrumBar(Tracks& t, Noise& noise, uint32_t bar, Part part, bool firstOfSection, bool lastOfSection)
{
    auto hit = [&](uint32_t eighth, int key, int velocity) {
        t.drums.Note(bar + eighth * kEighth, kEighth / 2, kDrumChannel, key, Humanize(noise, velocity));
    };
    if (firstOfSection && part != Part::Intro) hit(0, kCrash, 80);
    const int cymbal = part == Part::B ? kRide : kClosedHat;
    for (uint32_t i = 0; i < 8; ++i) hit(i, cymbal, i % 2 == 0 ? 62 : 44);
    hit(0, kKick, part == Part::Intro ? 64 : 92);
    // The intro keeps to cymbal and one soft kick, so the beat fills out when the first A part
    // enters.
    if (part == Part::Intro) return;
    hit(4, kKick, 84);
    hit(2, kSideStick, 78);
    if (part != Part::Outro) hit(3, kShaker, 50);
    // The last bar of a section swaps the closing side stick and shaker for two toms, a fill that
    // leads into the next section's crash.
    if (lastOfSection) {
        hit(6, kHighTom, 76);
        hit(7, kMidTom, 82);
    } else {
        hit(6, kSideStick, 78);
        hit(7, kShaker, 46);
    }
}

void Setup(Tracks& t)
{
    t.conductor.TrackName(0, "Canyon");
    t.conductor.Tempo(0, kMicrosecondsPerQuarter);
    // The 2 is a power of two, as MIDI stores the denominator: 4 over 2^2, which matches kBar.
    t.conductor.TimeSignature(0, 4, 2);
    struct Voice {
        MidiTrack* track;
        const char* name;
        int channel, program, volume, pan, reverb;
    };
    const Voice voices[] = {
        {&t.melody, "Melody", kMelodyChannel, kPanFlute, 100, 64, 60},
        {&t.guitar, "Guitar", kGuitarChannel, kSteelGuitar, 84, 40, 50},
        {&t.bass, "Bass", kBassChannel, kAcousticBass, 96, 64, 30},
        {&t.strings, "Strings", kStringsChannel, kStrings, 66, 88, 70},
        {&t.drums, "Drums", kDrumChannel, 0, 78, 64, 40},
    };
    for (const Voice& v : voices) {
        v.track->TrackName(0, v.name);
        v.track->Program(0, v.channel, v.program);
        // Controllers 7, 10 and 91 are channel volume, pan (64 is the centre) and reverb send.
        v.track->Controller(0, v.channel, 7, v.volume);
        v.track->Controller(0, v.channel, 10, v.pan);
        v.track->Controller(0, v.channel, 91, v.reverb);
    }
}

}  // namespace

// Walks the sections bar by bar with bar as a running tick, adds the accompaniment per chord and
// then the melody, and closes all tracks before writing. The fixed seed and this fixed order of
// calls make the note loudness repeatable.
bool WriteCanyonSong(const std::string& path)
{
    Tracks t;
    Noise noise(0x63616E79u);
    Setup(t);
    uint32_t bar = 0;
    for (const Section& section : kSong) {
        t.melody.Program(bar, kMelodyChannel, section.melodyProgram);
        const std::vector<std::string> chordBars = Split(section.chords, '|');
        const std::vector<std::string> melodyBars = Split(section.melody, '|');
        for (size_t b = 0; b < chordBars.size(); ++b, bar += kBar) {
            const std::vector<std::string> chords = Words(chordBars[b]);
            // Each bar needs at least one chord, as the count is the divisor. "Em A" gives 4
            // eighths each, so the A starts 960 ticks into the bar.
            const uint32_t eighths = 8 / static_cast<uint32_t>(chords.size());
            for (size_t c = 0; c < chords.size(); ++c) {
                const Chord chord = ParseChord(chords[c]);
                const uint32_t start = bar + static_cast<uint32_t>(c) * eighths * kEighth;
                Arpeggio(t, noise, start, eighths, chord, section.part);
                Bass(t, noise, start, eighths, chord, section.part);
                if (section.strings) Pad(t, noise, start, eighths, chord);
            }
            DrumBar(t, noise, bar, section.part, b == 0, b + 1 == chordBars.size());

            // Restarts at the bar line, so the lengths of one melody bar can't shift the next.
            uint32_t at = bar;
            for (const std::string& word : Words(melodyBars[b])) {
                const size_t colon = word.find(':');
                const uint32_t length = std::stoul(word.substr(colon + 1)) * kEighth;
                const std::string note = word.substr(0, colon);
                if (note != "r") {
                    const int accent = at % kBar == 0 ? 8 : 0;
                    // The 30 ticks cut off separate repeated notes; the shortest, one eighth,
                    // still lasts 210.
                    t.melody.Note(at, length - 30, kMelodyChannel, Key(note), Humanize(noise, 86 + accent));
                }
                // Rests advance the time too, though they add no note.
                at += length;
            }
        }
    }
    // Every part ends exactly at the last bar line so that the loop keeps the beat.
    std::vector<MidiTrack*> all = {&t.conductor, &t.melody, &t.guitar, &t.bass, &t.strings, &t.drums};
    // bar is now 40 * 1920 = 76800 ticks, or 160 quarters at 0.625 s: 100 s.
    for (MidiTrack* track : all) track->End(bar);
    std::vector<MidiTrack> tracks;
    for (MidiTrack* track : all) tracks.push_back(*track);
    return WriteMidi(path, kTicksPerQuarter, tracks);
}

}  // namespace assetgen
