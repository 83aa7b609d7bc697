// A composed piece as timed notes on General MIDI channels: an optional opening and the loop that
// follows it (and repeats). Ticks count 480 to the quarter note; the tempo never changes.
#pragma once

#include <string>
#include <vector>

namespace music {

struct Note {
    int tick = 0;   // from the start of its section
    int length = 0; // ticks
    int channel = 0;
    int key = 60;
    int velocity = 90;
};

struct Instrument {
    int channel = 0;
    int program = 0; // General MIDI program, from 0 (for the drum channel 9: the kit)
    int volume = 100;
    int pan = 64;
    int reverb = 40;
};

struct Score {
    static constexpr int kTicksPerQuarter = 480;
    static constexpr int kUnit = 120; // a sixteenth note
    static constexpr int kDrumChannel = 9;

    std::string name;
    std::string family;
    double quarterBpm = 120.0;
    int timeNumerator = 4;
    int timeDenominator = 4;
    int barUnits = 16;
    std::vector<Instrument> instruments;
    std::vector<Note> intro; // empty without an opening
    int introTicks = 0;
    std::vector<Note> loop;
    int loopTicks = 0;
    double loudness = -18.0; // the loop's target level, RMS in dB below full scale

    int BarTicks() const { return barUnits * kUnit; }
    double Seconds(double ticks) const { return ticks * 60.0 / (quarterBpm * kTicksPerQuarter); }
};

} // namespace music
