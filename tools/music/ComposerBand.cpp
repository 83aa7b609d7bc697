/*
 * Turns one bar's chord degree into notes appended to the caller's list: accompaniment, an
 * optional held pad and bass, plus a separate timpani roll. PlayBandBar hands the bar to Accompany
 * and Bass, which place notes in sixteenth units from the bar's tick and scale velocity by gain.
 * Accompany keeps its last voicing in the Piece and passes it on to the next bar, so bars must be
 * played in order.
 */
#include "tools/music/ComposerParts.h"

#include <algorithm>
#include <cmath>

namespace music {

namespace {

// Registers of the band's parts (the lowest key of a chord, of the bass's root).
constexpr int kArpeggioLow = 48;
constexpr int kChordLow = 55;
constexpr int kBassLow = 33;
constexpr int kTimpaniLow = 40;

// Ends a note 12 ticks early, though never under 40 ticks, to leave a gap before the next. The
// velocity floor of 1 matters because MIDI reads a note-on at 0 as a note-off.
void Add(std::vector<Note>& out, int tick, int units, int channel, int key, int velocity, double gain) {
    out.push_back({tick, std::max(40, Piece::Ticks(units) - 12), channel, key,
                   std::clamp(static_cast<int>(std::lround(velocity * gain)), 1, 127)});
}

void Chord(std::vector<Note>& out, const std::vector<int>& keys, int tick, int units, int channel, int velocity,
           double gain) {
    for (int key : keys) {
        Add(out, tick, units, channel, key, velocity, gain);
    }
}

void Accompany(Piece& piece, int degree, int tick, double gain, std::vector<Note>& out) {
    const int bar = piece.barUnits;
    const auto at = [tick](int unit) { return tick + Piece::Ticks(unit); };
    switch (piece.style) {
    case Accompaniment::Pad:
        piece.voicing = piece.harmony.Voicing(degree, kChordLow, piece.voicing);
        Chord(out, piece.voicing, tick, bar, kAccompaniment, 58, gain);
        return;
    case Accompaniment::Arpeggio: {
        piece.voicing = piece.harmony.Voicing(degree, kArpeggioLow, piece.voicing);
        // The chord's three tones, then the first two an octave up; the voicing must hold at least
        // three keys.
        const std::vector<int> tones = {piece.voicing[0], piece.voicing[1], piece.voicing[2], piece.voicing[0] + 12,
                                        piece.voicing[1] + 12};
        const std::vector<int> four = {0, 1, 2, 3, 4, 3, 2, 1};
        const std::vector<int> other = {0, 1, 2, 3, 2, 1};
        const auto& order = piece.meter == Meter::Four ? four : other;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const int unit = static_cast<int>(i) * 2;
            Add(out, at(unit), 3, kAccompaniment, tones[static_cast<std::size_t>(order[i])],
                piece.Strong(unit) ? 70 : 60, gain);
        }
        return;
    }
    case Accompaniment::Offbeat:
    case Accompaniment::Lilt: {
        piece.voicing = piece.harmony.Voicing(degree, kChordLow, piece.voicing);
        // Chords fall between the beats in 4/4, on beats two and three in 3/4, and on the two
        // eighths after each dotted beat in 6/8.
        std::vector<int> units;
        if (piece.meter == Meter::Four) {
            units = {2, 6, 10, 14};
        } else if (piece.meter == Meter::Three) {
            units = {4, 8};
        } else {
            units = {2, 4, 8, 10};
        }
        for (int unit : units) {
            Chord(out, piece.voicing, at(unit), piece.meter == Meter::Three ? 3 : 2, kAccompaniment, 62, gain);
        }
        return;
    }
    case Accompaniment::Driving:
        piece.voicing = piece.harmony.Voicing(degree, kArpeggioLow + 4, piece.voicing);
        for (int unit = 0; unit < bar; unit += 2) {
            // In 4/4 the accents group the eighths as 3+3+2; otherwise they fall on the beats, 0,
            // 4, 8 in 3/4 and 0, 6 in 6/8.
            const bool accent =
                piece.meter == Meter::Four ? (unit == 0 || unit == 6 || unit == 12) : unit % piece.beatUnits == 0;
            Chord(out, piece.voicing, at(unit), 2, kAccompaniment, accent ? 74 : 56, gain);
        }
        return;
    case Accompaniment::Ostinato: {
        const int root = piece.harmony.Root(degree, kArpeggioLow);
        // Root, fifth, octave, fifth, with no third; a 12-unit bar plays it one and a half times,
        // and the next bar starts afresh.
        const std::vector<int> figure = {root, root + 7, root + 12, root + 7};
        for (int unit = 0, i = 0; unit < bar; unit += 2, ++i) {
            Add(out, at(unit), 2, kAccompaniment, figure[static_cast<std::size_t>(i % 4)], unit == 0 ? 72 : 60, gain);
        }
        return;
    }
    }
}

void Bass(Piece& piece, int degree, int next, int tick, double gain, std::vector<Note>& out) {
    const int bar = piece.barUnits;
    const int root = piece.harmony.Root(degree, kBassLow);
    // Takes the fifth below once the one above would pass key 47: root 40 goes up to 47, root 41
    // down to 36.
    const int fifth = root + 7 > kBassLow + 14 ? root - 5 : root + 7;
    const int nextRoot = piece.harmony.Root(next, kBassLow);
    // A semitone short of the next root, on the side the line comes from: 36 to 41 leads through
    // 40, 41 to 36 through 37. A repeated root is approached from above.
    const int approach = nextRoot > root ? nextRoot - 1 : nextRoot + 1;
    const auto at = [tick](int unit) { return tick + Piece::Ticks(unit); };
    switch (piece.mood.bass) {
    case BassLine::Whole:
        Add(out, tick, bar, kBass, root, 84, gain);
        return;
    case BassLine::Pedal:
        Add(out, tick, bar, kBass, piece.harmony.Root(0, kBassLow), 80, gain);
        return;
    case BassLine::RootFifth:
        if (piece.meter == Meter::Three) {
            Add(out, tick, 4, kBass, root, 88, gain);
        } else {
            const int half = piece.meter == Meter::Four ? 8 : 6;
            Add(out, tick, half, kBass, root, 90, gain);
            Add(out, at(half), half, kBass, fifth, 82, gain);
        }
        return;
    case BassLine::Eighths:
        for (int unit = 0; unit < bar; unit += 2) {
            // Tested ahead of the octave: in 4/4 unit 14 meets both conditions and takes the
            // approach, leaving the octave to unit 6.
            const bool lastEighth = unit == bar - 2;
            const bool octave = unit % 8 == 6;
            Add(out, at(unit), 2, kBass, lastEighth ? approach : octave ? root + 12 : root, unit == 0 ? 96 : 84, gain);
        }
        return;
    case BassLine::Walking: {
        const int third = piece.harmony.Root(degree + 2, root);
        const std::vector<int> line = piece.meter == Meter::Four ? std::vector<int>{root, third, fifth, approach}
                                                                 : std::vector<int>{root, fifth, approach};
        // In 6/8 a step of 6 leaves room for two notes, root and fifth, so the approach is not
        // reached.
        const int step = piece.meter == Meter::Six ? 6 : 4;
        for (std::size_t i = 0; i < line.size() && static_cast<int>(i) * step < bar; ++i) {
            Add(out, at(static_cast<int>(i) * step), step, kBass, line[i], i == 0 ? 92 : 82, gain);
        }
        return;
    }
    }
}

} // namespace

void PlayBandBar(Piece& piece, int degree, int next, int tick, double gain, std::vector<Note>& out) {
    Accompany(piece, degree, tick, gain, out);
    if (piece.pad) {
        // The empty previous voicing keeps the pad apart from the accompaniment's chain in
        // piece.voicing.
        const std::vector<int> keys = piece.harmony.Voicing(degree, kChordLow + 5, {});
        Chord(out, keys, tick, piece.barUnits, kPad, 50, gain);
    }
    Bass(piece, degree, next, tick, gain, out);
}

void PlayTimpaniRoll(Piece& piece, int tick, std::vector<Note>& out) {
    const int key = piece.harmony.Root(0, kTimpaniLow);
    // Leaves the bar's last unit without a hit. In 4/4 the velocity rises from 40 at unit 0
    // through 75 at unit 7 to 110 at unit 14.
    const int last = piece.barUnits - 2;
    for (int unit = 0; unit <= last; ++unit) {
        Add(out, tick + Piece::Ticks(unit), 1, kTimpani, key, 40 + 70 * unit / last, 1.0);
    }
}

} // namespace music
