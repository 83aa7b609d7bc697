/*
 * Turns a drum style and a meter into timed notes on the drum channel, one bar at a time.
 * PlayDrumBar looks up the groove's patterns, writes the hits of one bar and then lays the fill
 * and the crash over them, while PlayCrash and PlaySnareRoll write fixed figures. Every note
 * passes through Hit, which draws from the piece's random stream, so adding or reordering hits
 * changes what later draws return. The patterns count 16 units a bar in Meter::Four and 12
 * otherwise, and piece.barUnits has to agree with that.
 */
#include "tools/music/ComposerParts.h"

#include <algorithm>
#include <string>

namespace music {

namespace {

// General MIDI drum keys.
enum Drum {
    Kick = 36,
    SideStick = 37,
    Snare = 38,
    Clap = 39,
    FloorTom = 41,
    ClosedHat = 42,
    HighFloorTom = 43,
    LowTom = 45,
    OpenHat = 46,
    MidTom = 47,
    HighTom = 48,
    Crash = 49,
    HighestTom = 50,
    Tambourine = 54,
    MuteConga = 62,
    OpenConga = 63,
    LowConga = 64,
    HighTimbale = 65,
    LowTimbale = 66,
    Maracas = 70,
    Claves = 75,
    Triangle = 81,
};

// One drum's part: a character a sixteenth ('X' accented, 'x' normal, 'o' soft, '.' rest) through one
// bar, or through several bars that take turns.
struct Part {
    int key;
    std::string hits;
    int velocity;
};
using Groove = std::vector<Part>;

// Bars of sixteenths with hits at (bar, unit) places, for parts that change from bar to bar.
std::string Sparse(int barUnits, int bars, const std::vector<std::pair<int, int>>& hits) {
    // Each (bar, unit) must lie inside the string, as the writes below are unchecked: with 16
    // units and 4 bars, {3, 12} sets character 60 of 64.
    std::string out(static_cast<std::size_t>(barUnits * bars), '.');
    for (const auto& [bar, unit] : hits) {
        out[static_cast<std::size_t>(bar * barUnits + unit)] = 'x';
    }
    return out;
}

// A pattern's length must be a whole number of bars, because PlayDrumBar derives from it how many
// bars the part cycles through. Parts of one groove may differ in length.
Groove GrooveOf(Drums style, Meter meter) {
    if (meter == Meter::Four) {
        switch (style) {
        case Drums::None:
            return {};
        case Drums::Light:
            return {{ClosedHat, "x.x.x.x.x.x.x.x.", 42},
                    {Kick, "x.......x.......", 64},
                    {SideStick, "....x.......x...", 50}};
        case Drums::Pop:
        case Drums::Shanty:
            return {
                {ClosedHat, "x.x.x.x.x.x.x.x.", 58}, {Kick, "x.....x.x.......", 88}, {Snare, "....x.......x...", 84}};
        case Drums::March:
            return {{Snare, "X.ooX.o.X.ooX.o.", 70}, {Kick, "x.......x.......", 84}};
        case Drums::Battle:
            return {
                {ClosedHat, "xoxoxoxoxoxoxoxo", 56}, {Kick, "x.....x.x.....x.", 96}, {Snare, "....X.......X...", 86}};
        case Drums::Latin:
            return {{Kick, "x.......x.......", 70},      {MuteConga, "..x...x...x...x.", 60},
                    {OpenConga, "....x.....x..x..", 66}, {LowConga, "x......x........", 68},
                    {Maracas, "xoxoxoxoxoxoxoxo", 40},   {Claves, "x..x..x.............x...x.......", 62}};
        case Drums::Electronic:
            return {{Kick, "x...x...x...x...", 96},
                    {Clap, "....x.......x...", 80},
                    {ClosedHat, "x.x.x.x.x.x.x.x.", 46},
                    {OpenHat, "..x...x...x...x.", 50}};
        case Drums::Toms:
            break;
        }
        // One hit a bar, each on another drum. Every string holds 4 * 16 = 64 characters, so the
        // figure comes round only once in a four-bar phrase.
        return {{FloorTom, Sparse(16, 4, {{0, 0}}), 70},
                {Triangle, Sparse(16, 4, {{1, 0}}), 36},
                {HighFloorTom, Sparse(16, 4, {{2, 8}}), 50},
                {LowTom, Sparse(16, 4, {{3, 12}}), 45}};
    }
    // From here on a bar has 12 units: Six splits it into halves at 0 and 6, the other meter into
    // beats at 0, 4 and 8, hence the two backbeat strings.
    const bool six = meter == Meter::Six;
    switch (style) {
    case Drums::None:
        return {};
    case Drums::Light:
        return {{ClosedHat, "x.x.x.x.x.x.", 42},
                {Kick, "x...........", 64},
                {SideStick, six ? "......x....." : "....x...x...", 48}};
    case Drums::March:
        return {{Snare, six ? "X.oo.oX.oo.o" : "X.ooX.o.X.o.", 68}, {Kick, six ? "x.....x....." : "x...........", 84}};
    case Drums::Shanty:
        if (six) {
            return {{Kick, "x.....x.....", 80}, {Tambourine, "x.o.o.x.o.o.", 60}, {Snare, "......x.....", 70}};
        }
        // Only Six has a shanty groove of its own; in the other meter the style shares the one
        // below.
        [[fallthrough]];
    case Drums::Pop:
    case Drums::Battle:
    case Drums::Latin:
    case Drums::Electronic:
        return {{ClosedHat, "x.x.x.x.x.x.", 56},
                {Kick, six ? "x.........x." : "x...........", 84},
                {Snare, six ? "......x....." : "....x...x...", 74}};
    case Drums::Toms:
        break;
    }
    return {{FloorTom, Sparse(12, 4, {{0, 0}}), 70},
            {Triangle, Sparse(12, 4, {{1, 0}}), 36},
            {HighFloorTom, Sparse(12, 4, {{2, 8}}), 50},
            {LowTom, Sparse(12, 4, {{3, 8}}), 45}};
}

// Also decides whether a crash may sound, so a style left out here ignores PlayDrumBar's `crash`
// flag.
bool HasFill(Drums style) {
    return style != Drums::None && style != Drums::Light && style != Drums::Toms;
}

// The last bar's fill from its middle on, ending an eighth before the next downbeat.
std::vector<std::pair<int, int>> Fill(Drums style, int barUnits) {
    if (barUnits != 16) {
        return {{6, Snare}, {8, Snare}, {9, HighTom}, {10, LowTom}};
    }
    switch (style) {
    case Drums::Battle:
        return {{8, Snare}, {9, Snare}, {10, Snare}, {11, Snare}, {12, HighestTom}, {13, HighTom}, {14, LowTom}};
    case Drums::March:
        return {{8, Snare}, {10, Snare}, {11, Snare}, {12, Snare}, {14, Snare}};
    case Drums::Latin:
        return {{8, HighTimbale}, {10, HighTimbale}, {12, LowTimbale}, {13, LowTimbale}, {14, HighTimbale}};
    case Drums::Electronic:
        return {{8, Clap}, {10, Clap}, {12, Clap}, {13, Clap}, {14, Clap}};
    default:
        return {{8, Snare}, {10, Snare}, {11, Snare}, {12, HighTom}, {13, MidTom}, {14, LowTom}};
    }
}

// The velocity varies by up to 5 either way so that repeated hits differ. The clamp keeps it at 1
// or more because MIDI reads a note-on of velocity 0 as a note off.
void Hit(Piece& piece, std::vector<Note>& out, int tick, int key, int velocity) {
    out.push_back({tick, 90, Score::kDrumChannel, key, std::clamp(velocity + piece.random.Between(-5, 5), 1, 127)});
}

} // namespace

// `tick` is the start of this bar, not of the phrase.
void PlayDrumBar(Piece& piece, Drums style, int bar, bool crash, int tick, std::vector<Note>& out) {
    const int units = piece.barUnits;
    const bool fill = bar == 3 && HasFill(style);
    const int fillFrom = units == 16 ? 8 : 6;
    for (const Part& part : GrooveOf(style, piece.meter)) {
        // A pattern must cover at least one bar; a shorter one would give 0 here and a division by
        // zero in `bar % bars` below.
        const int bars = static_cast<int>(part.hits.size()) / units;
        for (int unit = 0; unit < units && !(fill && unit >= fillFrom); ++unit) {
            // In bar 2 a four-bar pattern of 16 units reads unit 8 at character 2 * 16 + 8 = 40,
            // while a one-bar pattern reads character 8 in every bar.
            const char c = part.hits[static_cast<std::size_t>((bar % bars) * units + unit)];
            if (c != '.') {
                Hit(piece, out, tick + Piece::Ticks(unit), part.key,
                    part.velocity + (c == 'X'   ? 18
                                     : c == 'o' ? -18
                                                : 0));
            }
        }
    }
    if (fill) {
        const auto notes = Fill(style, units);
        // The fill grows louder: with six notes the base velocities run 70, 75, 81, 87, 93, 99.
        // Multiplying before dividing keeps the integer steps from collapsing to 0.
        for (std::size_t i = 0; i < notes.size(); ++i) {
            Hit(piece, out, tick + Piece::Ticks(notes[i].first), notes[i].second,
                70 + static_cast<int>(35 * i / notes.size()));
        }
    }
    if (crash && HasFill(style)) {
        Hit(piece, out, tick, Crash, 96);
    }
}

void PlayCrash(Piece& piece, int tick, std::vector<Note>& out) {
    Hit(piece, out, tick, Crash, 96);
    Hit(piece, out, tick, Kick, 96);
}

void PlaySnareRoll(Piece& piece, int tick, std::vector<Note>& out) {
    // The last stroke starts two units before the bar's end, leaving the final sixteenth free.
    // With 16 units that makes 15 strokes, from 40 through 75 at unit 7 to 110 at unit 14.
    const int last = piece.barUnits - 2;
    for (int unit = 0; unit <= last; ++unit) {
        Hit(piece, out, tick + Piece::Ticks(unit), Snare, 40 + 70 * unit / last);
    }
}

} // namespace music
