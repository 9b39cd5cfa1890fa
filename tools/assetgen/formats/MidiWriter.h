#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// One track of a standard MIDI file, built from events at absolute ticks.
class MidiTrack {
public:
    // Events at the same tick keep the order they were added in; note-offs
    // added for a tick should come before the note-ons of that tick.
    void Add(uint32_t tick, std::vector<uint8_t> message);
    void Tempo(uint32_t tick, uint32_t microsecondsPerQuarter);
    void TimeSignature(uint32_t tick, int numerator, int denominatorPower);
    void TrackName(uint32_t tick, const std::string& name);
    void Program(uint32_t tick, int channel, int program);
    void Controller(uint32_t tick, int channel, int controller, int value);
    // A note from tick for length ticks (note-on, then a note-off at the end).
    void Note(uint32_t tick, uint32_t length, int channel, int key, int velocity);
    // The end-of-track event; the song's length is the latest of these.
    void End(uint32_t tick);

    // The track chunk's data: delta-timed events in tick order.
    std::vector<uint8_t> Encode() const;

private:
    struct Event {
        uint32_t tick;
        int order;  // keeps offs before ons at one tick, then insertion order
        uint32_t sequence;
        std::vector<uint8_t> message;
    };
    void Push(uint32_t tick, int order, std::vector<uint8_t> message);
    std::vector<Event> events_;
    uint32_t endTick_ = 0;
};

// Writes a format 1 standard MIDI file with the given ticks per quarter note.
// Creates missing parent folders; returns false when the file cannot be written.
bool WriteMidi(const std::string& path, int ticksPerQuarter, const std::vector<MidiTrack>& tracks);

}  // namespace assetgen
