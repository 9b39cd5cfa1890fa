/*
 * Collects MIDI events at absolute ticks and turns them into a format 1 file. The MidiTrack
 * methods build raw messages and store them through Push in whatever order they are called. Encode
 * sorts them by tick, rank and insertion, and replaces absolute ticks by the distance from the
 * event before. WriteMidi encodes each track before writing its chunk header, because the header
 * holds the encoded length.
 */
#include "assetgen/formats/MidiWriter.h"

#include <algorithm>

#include "assetgen/formats/FileOutput.h"

namespace assetgen {
namespace {

// Sort ranks within one tick: tempo and other meta events first, then note-offs, so that a
// repeated key is released before it is struck again.
enum EventOrder { kMeta = 0, kNoteOff = 1, kOther = 2 };

// Seven bits per byte, highest group first, with the top bit set on all but the last byte: 200
// becomes 81 48. Groups are gathered lowest first and then written backwards; 32 bits need at most
// five.
void PutVarLength(std::vector<uint8_t>& out, uint32_t value)
{
    uint8_t bytes[5];
    int count = 0;
    bytes[count++] = value & 0x7F;
    while (value >>= 7) bytes[count++] = static_cast<uint8_t>(0x80 | (value & 0x7F));
    while (count > 0) out.push_back(bytes[--count]);
}

void PutU32BE(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

}  // namespace

void MidiTrack::Push(uint32_t tick, int order, std::vector<uint8_t> message)
{
    events_.push_back({tick, order, static_cast<uint32_t>(events_.size()), std::move(message)});
}

// The message must not be empty, since its status byte decides the rank. Only statuses 0x80 to
// 0x8F rank as note-offs.
void MidiTrack::Add(uint32_t tick, std::vector<uint8_t> message)
{
    const bool noteOff = (message[0] & 0xF0) == 0x80;
    Push(tick, noteOff ? kNoteOff : kOther, std::move(message));
}

void MidiTrack::Tempo(uint32_t tick, uint32_t microsecondsPerQuarter)
{
    // The tempo is three bytes, highest first: 500000 is 07 A1 20.
    Push(tick, kMeta, {0xFF, 0x51, 0x03, static_cast<uint8_t>(microsecondsPerQuarter >> 16),
                       static_cast<uint8_t>(microsecondsPerQuarter >> 8), static_cast<uint8_t>(microsecondsPerQuarter)});
}

void MidiTrack::TimeSignature(uint32_t tick, int numerator, int denominatorPower)
{
    // The denominator is given as a power of two, so 6/8 is passed as 6 and 3.
    Push(tick, kMeta, {0xFF, 0x58, 0x04, static_cast<uint8_t>(numerator), static_cast<uint8_t>(denominatorPower), 24, 8});
}

void MidiTrack::TrackName(uint32_t tick, const std::string& name)
{
    std::vector<uint8_t> message = {0xFF, 0x03};
    PutVarLength(message, static_cast<uint32_t>(name.size()));
    message.insert(message.end(), name.begin(), name.end());
    Push(tick, kMeta, std::move(message));
}

// channel must be 0 to 15, as it fills the low four bits of the status byte; Controller and Note
// need the same.
void MidiTrack::Program(uint32_t tick, int channel, int program)
{
    Add(tick, {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(program)});
}

void MidiTrack::Controller(uint32_t tick, int channel, int controller, int value)
{
    Add(tick, {static_cast<uint8_t>(0xB0 | channel), static_cast<uint8_t>(controller), static_cast<uint8_t>(value)});
}

void MidiTrack::Note(uint32_t tick, uint32_t length, int channel, int key, int velocity)
{
    Add(tick, {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key), static_cast<uint8_t>(velocity)});
    Add(tick + length, {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 0});
}

void MidiTrack::End(uint32_t tick)
{
    endTick_ = tick;
}

std::vector<uint8_t> MidiTrack::Encode() const
{
    // Sorting pointers leaves events_ in insertion order and avoids copying the messages.
    std::vector<const Event*> sorted;
    for (const Event& e : events_) sorted.push_back(&e);
    std::sort(sorted.begin(), sorted.end(), [](const Event* a, const Event* b) {
        if (a->tick != b->tick) return a->tick < b->tick;
        if (a->order != b->order) return a->order < b->order;
        // std::sort does not keep equal elements in order, so the sequence number has to settle
        // ties.
        return a->sequence < b->sequence;
    });
    std::vector<uint8_t> out;
    uint32_t now = 0;
    for (const Event* e : sorted) {
        PutVarLength(out, e->tick - now);
        now = e->tick;
        out.insert(out.end(), e->message.begin(), e->message.end());
    }
    // An end tick earlier than the last event is moved up to it: with the last event at 960 and
    // End(480), the delta is 0 instead of wrapping below zero.
    PutVarLength(out, std::max(endTick_, now) - now);
    out.insert(out.end(), {0xFF, 0x2F, 0x00});
    return out;
}

bool WriteMidi(const std::string& path, int ticksPerQuarter, const std::vector<MidiTrack>& tracks)
{
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    file.push_back(static_cast<uint8_t>(tracks.size() >> 8));
    file.push_back(static_cast<uint8_t>(tracks.size()));
    // ticksPerQuarter must stay below 0x8000, because a set top bit makes MIDI readers take the
    // field as a frame-based time code.
    file.push_back(static_cast<uint8_t>(ticksPerQuarter >> 8));
    file.push_back(static_cast<uint8_t>(ticksPerQuarter));
    for (const MidiTrack& track : tracks) {
        const std::vector<uint8_t> data = track.Encode();
        file.insert(file.end(), {'M', 'T', 'r', 'k'});
        PutU32BE(file, static_cast<uint32_t>(data.size()));
        file.insert(file.end(), data.begin(), data.end());
    }

    return WriteBytes(path, file);
}

}  // namespace assetgen
