/*
 * Flattens a score's notes and instrument settings into one time-ordered MIDI byte stream. Write
 * collects messages as events at absolute ticks, sorts them, then walks them once to emit the gaps
 * between them as delta times. The track is complete before its chunk header is written, because
 * the header carries its length.
 */
#include "tools/music/MidiFile.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace music {

namespace {

void Big(std::string& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// The low seven bits go last with the high bit clear; higher groups go in front with it set. 200
// becomes 81 48 in hex, and 0 still gives one byte.
void Quantity(std::string& out, std::uint32_t value) {
    std::string bytes(1, static_cast<char>(value & 0x7F));
    while (value >>= 7) {
        bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    }
    out += bytes;
}

struct Event {
    int tick;
    int order; // at one tick: set-up first, then note-offs, then note-ons
    std::string bytes;

    // Comparing the bytes last leaves ties only between identical events, so the unstable sort
    // still gives the same file for the same score.
    bool operator<(const Event& other) const {
        return std::tie(tick, order, bytes) < std::tie(other.tick, other.order, other.bytes);
    }
};

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int value : values) {
        out.push_back(static_cast<char>(value));
    }
    return out;
}

int Log2(int value) {
    int out = 0;
    while (value > 1) {
        value /= 2;
        ++out;
    }
    return out;
}

} // namespace

std::string MidiFile::Write(const Score& score, bool intro) {
    const std::vector<Note>& notes = intro ? score.intro : score.loop;
    const int end = intro ? score.introTicks : score.loopTicks;
    std::vector<Event> events;
    std::string title = score.name;
    std::string name = Bytes({0xFF, 0x03});
    Quantity(name, static_cast<std::uint32_t>(title.size()));
    events.push_back({0, 0, name + title});
    std::string tempo = Bytes({0xFF, 0x51, 0x03});
    // Microseconds in a quarter note: 120 a minute gives 500000, written as 07 A1 20.
    Big(tempo, static_cast<std::uint32_t>(std::lround(60e6 / score.quarterBpm)), 3);
    events.push_back({0, 0, tempo});
    const int click = score.timeDenominator == 8 ? 36 : 24;
    // The denominator is stored as a power of two, so 8 becomes 3.
    events.push_back({0, 0, Bytes({0xFF, 0x58, 0x04, score.timeNumerator, Log2(score.timeDenominator), click, 8})});
    for (const Instrument& instrument : score.instruments) {
        const int c = instrument.channel;
        events.push_back({0, 0, Bytes({0xC0 | c, instrument.program})});
        events.push_back({0, 0, Bytes({0xB0 | c, 7, instrument.volume})});
        events.push_back({0, 0, Bytes({0xB0 | c, 10, instrument.pan})});
        events.push_back({0, 0, Bytes({0xB0 | c, 91, instrument.reverb})});
        events.push_back({0, 0, Bytes({0xB0 | c, 93, 0})});
    }
    for (const Note& note : notes) {
        // A note starting exactly at the end is dropped whole.
        if (note.tick >= end) {
            continue;
        }
        events.push_back({note.tick, 2, Bytes({0x90 | note.channel, note.key, note.velocity})});
        events.push_back({std::min(end, note.tick + note.length), 1, Bytes({0x80 | note.channel, note.key, 0})});
    }
    std::sort(events.begin(), events.end());
    std::string track;
    int at = 0;
    for (const Event& event : events) {
        Quantity(track, static_cast<std::uint32_t>(event.tick - at));
        track += event.bytes;
        at = event.tick;
    }
    // The end marker waits for the section's end, so closing silence counts towards its length.
    Quantity(track, static_cast<std::uint32_t>(std::max(0, end - at)));
    track += Bytes({0xFF, 0x2F, 0x00});

    std::string out = "MThd";
    Big(out, 6, 4);
    Big(out, 0, 2); // one track
    Big(out, 1, 2);
    Big(out, Score::kTicksPerQuarter, 2);
    out += "MTrk";
    Big(out, static_cast<std::uint32_t>(track.size()), 4);
    return out + track;
}

} // namespace music
