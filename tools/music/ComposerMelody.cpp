/*
 * Writes phrases as notes on scale indices and turns them into timed MIDI keys. WriteMelody picks
 * rhythms for its bars, may copy the first bars from a model, and asks a Walker for an index at
 * each rhythm slot, guided by that bar's chord. Harmonise and RunUpTo build the same Melody form,
 * so PlayMelody can render their results too; it is the step that applies key, octave, accents and
 * note lengths. WriteMelody and PlayMelody both draw from piece.random, so an added, dropped or
 * moved draw alters everything composed after it.
 */
#include "tools/music/ComposerParts.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace music {

namespace {

// Rhythms of one bar as (start, length) in sixteenths; a gap between notes is a rest.
using Rhythm = std::vector<std::pair<int, int>>;
using Rhythms = std::vector<Rhythm>;

// The melody moves within these scale indices around its centre (index 5).
constexpr int kLowest = -2;
constexpr int kHighest = 10;
// A new phrase starts from the chord tone nearest to this index; on degree 0 that is 4 itself.
constexpr int kStart = 4;

// Each table row is one density, from few long notes to many short ones. Starts must ascend and
// notes must end within the bar, since WriteMelody only adds the bar's offset to them and relies
// on their order.
const Rhythms& Motifs(Meter meter, int density) {
    static const std::vector<Rhythms> four = {
        {{{0, 8}, {8, 8}},
         {{0, 12}, {12, 4}},
         {{0, 4}, {4, 4}, {8, 8}},
         {{0, 6}, {6, 2}, {8, 8}},
         {{0, 8}, {8, 4}, {12, 4}}},
        {{{0, 4}, {4, 4}, {8, 4}, {12, 4}},
         {{0, 6}, {6, 2}, {8, 4}, {12, 4}},
         {{0, 2}, {2, 2}, {4, 4}, {8, 4}, {12, 4}},
         {{0, 4}, {4, 2}, {6, 2}, {8, 8}},
         {{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 4}},
         {{0, 4}, {6, 2}, {8, 4}, {12, 2}, {14, 2}}},
        {{{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 2}, {14, 2}},
         {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 4}, {12, 4}},
         {{0, 3}, {3, 3}, {6, 2}, {8, 2}, {10, 2}, {12, 4}},
         {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {6, 2}, {8, 4}, {12, 2}, {14, 2}},
         {{0, 2}, {2, 4}, {6, 2}, {8, 2}, {10, 4}, {14, 2}}},
    };
    static const std::vector<Rhythms> three = {
        {{{0, 8}, {8, 4}}, {{0, 12}}, {{0, 4}, {4, 4}, {8, 4}}},
        {{{0, 6}, {6, 2}, {8, 4}},
         {{0, 4}, {4, 2}, {6, 2}, {8, 4}},
         {{0, 2}, {2, 2}, {4, 4}, {8, 4}},
         {{0, 4}, {4, 4}, {8, 4}}},
        {{{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}}, {{0, 4}, {4, 2}, {6, 2}, {8, 2}, {10, 2}}},
    };
    static const std::vector<Rhythms> six = {
        {{{0, 6}, {6, 6}}, {{0, 4}, {4, 2}, {6, 6}}},
        {{{0, 4}, {4, 2}, {6, 4}, {10, 2}},
         {{0, 2}, {2, 2}, {4, 2}, {6, 6}},
         {{0, 6}, {6, 2}, {8, 2}, {10, 2}},
         {{0, 4}, {4, 2}, {6, 6}}},
        {{{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}}, {{0, 2}, {2, 2}, {4, 2}, {6, 4}, {10, 2}}},
    };
    const auto& table = meter == Meter::Four ? four : meter == Meter::Three ? three : six;
    // WriteMelody may ask for `density - 1`, which is -1 at density 0; the clamp turns that into
    // row 0.
    return table[static_cast<std::size_t>(std::clamp(density, 0, 2))];
}

// Rhythms for the phrase's fourth bar. In each the last note is held to the bar line, which lets
// the phrase come to rest.
const Rhythms& Cadences(Meter meter, int density) {
    static const std::vector<Rhythms> four = {
        {{{0, 16}}, {{0, 4}, {4, 12}}, {{0, 8}, {8, 8}}},
        {{{0, 4}, {4, 4}, {8, 8}}, {{0, 6}, {6, 2}, {8, 8}}, {{0, 4}, {4, 12}}},
        {{{0, 2}, {2, 2}, {4, 4}, {8, 8}}, {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 8}}},
    };
    static const std::vector<Rhythms> three = {
        {{{0, 12}}, {{0, 4}, {4, 8}}},
        {{{0, 4}, {4, 8}}, {{0, 6}, {6, 2}, {8, 4}}},
        {{{0, 2}, {2, 2}, {4, 8}}, {{0, 2}, {2, 2}, {4, 2}, {6, 6}}},
    };
    static const std::vector<Rhythms> six = {
        {{{0, 12}}, {{0, 6}, {6, 6}}},
        {{{0, 4}, {4, 2}, {6, 6}}, {{0, 6}, {6, 6}}},
        {{{0, 2}, {2, 2}, {4, 2}, {6, 6}}, {{0, 4}, {4, 2}, {6, 6}}},
    };
    const auto& table = meter == Meter::Four ? four : meter == Meter::Three ? three : six;
    return table[static_cast<std::size_t>(std::clamp(density, 0, 2))];
}

// Cuts the bar's rhythm before its last eighth and puts a pickup there.
Rhythm WithPickup(Rhythm rhythm, int barUnits) {
    const int pickup = barUnits - 2;
    std::erase_if(rhythm, [pickup](const auto& note) { return note.first >= pickup; });
    if (!rhythm.empty()) {
        auto& last = rhythm.back();
        last.second = std::max(1, std::min(last.second, pickup - last.first));
    }
    rhythm.emplace_back(pickup, 2);
    return rhythm;
}

// The melody's wandering: chord tones on strong beats, steps and small skips between them.
class Walker {
public:
    // Keeps a reference to the generator, which must outlive the walker. The starting direction
    // already costs one draw.
    Walker(SeededRandom& random, int index) : random_(random), index_(index), up_(random.Chance(0.5)) {}

    int Next(bool strong, int degree) {
        if (strong) {
            // The search starts one step ahead but also looks back, so the melody can stay put:
            // going up from 4 on degree 0, neither 5 nor 6 is a chord tone and 4 is returned. The
            // leap below would then search from 6 and reach 7.
            int target = Harmony::NearestChordTone(index_ + (up_ ? 1 : -1), degree, up_);
            if (random_.Chance(0.25)) { // now and then a leap to the next chord tone on
                target = Harmony::NearestChordTone(target + (up_ ? 2 : -2), degree, up_);
            }
            index_ = target;
        } else {
            // Out of 100 rolls, 65 move a step, 15 repeat the note and 20 skip two steps.
            const int roll = random_.Between(0, 99);
            index_ += roll < 65 ? (up_ ? 1 : -1) : roll < 80 ? 0 : (up_ ? 2 : -2);
        }
        // Must come before the return so that the index is in range. A random turn afterwards may
        // point at the edge again, but the next call bounces back.
        Bounce();
        if (random_.Chance(0.2)) {
            up_ = !up_;
        }
        return index_;
    }

    // Tells the walker about a note chosen outside Next, so that the following note moves on from
    // what is actually heard.
    void Land(int index) {
        index_ = index;
        Bounce();
    }
    int index() const { return index_; }

private:
    // An index past an edge is put one step inside it, however far it overshot: 11 becomes 9 and
    // -3 becomes -1. At the edge or one step from it the index stays, but the direction turns
    // inwards.
    void Bounce() {
        if (index_ > kHighest) {
            index_ = kHighest - 1;
        } else if (index_ < kLowest) {
            index_ = kLowest + 1;
        }
        if (index_ >= kHighest - 1) {
            up_ = false;
        } else if (index_ <= kLowest + 1) {
            up_ = true;
        }
    }

    SeededRandom& random_;
    int index_;
    bool up_;
};

// The nearest tonic (index 0 or 7) to `index`.
int NearestTonic(int index) {
    // The strict comparison sends 3 to 0 (distance 4 against 3) and 4 to 7 (distance 3 against 4).
    return std::abs(index - 7) < std::abs(index) ? 7 : 0;
}

} // namespace

// `unit` counts from the start of a bar, so positions within a phrase must be reduced first, as
// PlayMelody does.
bool Piece::Strong(int unit) const {
    return unit == 0 || (meter == Meter::Four && unit == 8) || (meter == Meter::Six && unit == 6);
}

// Without a model `keepBars` is ignored, and `returnIndex` matters only for Ending::LeadBack. With
// all four bars kept the loop never runs, so `ending` has no effect.
Melody WriteMelody(Piece& piece, const Chords& chords, const Melody* model, int keepBars, Ending ending,
                   int returnIndex) {
    const int bar = piece.barUnits;
    const int density = piece.mood.density;
    const Rhythm& first = piece.random.Pick(Motifs(piece.meter, density));
    const Rhythm& second = piece.random.Pick(Motifs(piece.meter, piece.random.Chance(0.3) ? density - 1 : density));
    Rhythm cadence = piece.random.Pick(Cadences(piece.meter, density));
    if (ending == Ending::LeadBack) {
        cadence = WithPickup(cadence, bar);
    }
    Melody out;
    if (model) {
        std::copy_if(model->begin(), model->end(), std::back_inserter(out),
                     [&](const MelodyNote& note) { return note.unit < keepBars * bar; });
    }
    // After copied bars the walk goes on from their last note, so the join is no wider than an
    // ordinary move.
    Walker walker(piece.random, out.empty() ? Harmony::NearestChordTone(kStart, chords[0], true) : out.back().index);
    for (int b = model ? keepBars : 0; b < 4; ++b) {
        // The third bar repeats the first bar's figure from a tone of its own chord (a sequence).
        if (b == 2 && !piece.random.Chance(0.3)) {
            Melody opening;
            std::copy_if(out.begin(), out.end(), std::back_inserter(opening),
                         [bar](const MelodyNote& note) { return note.unit < bar; });
            if (!opening.empty()) {
                const int start = Harmony::NearestChordTone(walker.index() + 1, chords[2], true);
                // One shift for the whole bar keeps its contour. With an opening of 4, 5, 7, the
                // walker at 4 and a chord on 3, the start is 5 and the bar becomes 5, 6, 8.
                int shift = start - opening.front().index;
                const auto [low, high] = std::minmax_element(
                    opening.begin(), opening.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
                // Seven indices are one octave. If the figure fits neither way, a new line is
                // walked below on the first bar's rhythm.
                if (high->index + shift > kHighest) {
                    shift -= 7;
                }
                if (low->index + shift >= kLowest && high->index + shift <= kHighest) {
                    for (const MelodyNote& note : opening) {
                        out.push_back({note.unit + 2 * bar, note.units, note.index + shift});
                    }
                    walker.Land(out.back().index);
                    continue;
                }
            }
        }
        const Rhythm& rhythm = b == 3 ? cadence : b == 1 ? second : first;
        for (std::size_t i = 0; i < rhythm.size(); ++i) {
            const auto [unit, units] = rhythm[i];
            int index = walker.Next(piece.Strong(unit), chords[static_cast<std::size_t>(b)]);
            const bool last = b == 3 && i + 1 == rhythm.size();
            // With a lead back the cadence ends in the pickup, so the resting note is the one
            // before it.
            const bool landing = b == 3 && i + (ending == Ending::LeadBack ? 2 : 1) == rhythm.size();
            if (landing) {
                index = ending == Ending::Close ? NearestTonic(walker.index())
                                                : Harmony::NearestChordTone(walker.index(), chords[3], false);
                walker.Land(index);
            }
            // The pickup sits a step below the note it leads to, or a step above when it would
            // fall under kLowest: -2 is approached from -1.
            if (last && ending == Ending::LeadBack) {
                index = returnIndex - 1 >= kLowest ? returnIndex - 1 : returnIndex + 1;
            }
            out.push_back({b * bar + unit, units, index});
        }
    }
    return out;
}

void PlayMelody(Piece& piece, const Melody& melody, int startTick, int channel, int octave, int velocity,
                std::vector<Note>& out) {
    // Notes sound for only part of their written length, which leaves a gap before the next one;
    // the floor of 60 ticks below keeps short notes audible.
    const double hold = piece.mood.staccato ? 0.6 : 0.92;
    for (const MelodyNote& note : melody) {
        const int unit = note.unit % piece.barUnits;
        const int accent = piece.Strong(unit) ? 8 : unit % piece.beatUnits == 0 ? 3 : -4;
        out.push_back({startTick + Piece::Ticks(note.unit),
                       std::max(60, static_cast<int>(Piece::Ticks(note.units) * hold)), channel,
                       piece.harmony.Key(note.index) + 12 * octave,
                       std::clamp(velocity + accent + piece.random.Between(-4, 4), 1, 127)});
    }
}

Melody Harmonise(const Melody& melody, const Chords& chords, int barUnits) {
    Melody out;
    for (const MelodyNote& note : melody) {
        // Notes that start after the fourth bar are set against the last chord.
        const int degree = chords[static_cast<std::size_t>(std::min(3, note.unit / barUnits))];
        const int third = note.index - 2;
        // The fourth is used only when it is a chord tone and the third is not. On degree 0, index
        // 7 gets 4 because 5 is outside the chord, while index 8 keeps its third, 6, as neither 6
        // nor 5 belongs.
        out.push_back(
            {note.unit, note.units,
             Harmony::InChord(third, degree) || !Harmony::InChord(note.index - 3, degree) ? third : note.index - 3});
    }
    return out;
}

Melody RunUpTo(Piece& piece, int target, int bars) {
    Melody out;
    const int last = bars * piece.barUnits - 2; // the run's last eighth
    // At most eight eighths, aligned to the end. One 16-unit bar is filled from unit 0; over two
    // such bars the run starts at unit 16 and the first stays silent. The last note is always
    // `target - 1`.
    const int notes = std::min(8, last / 2 + 1);
    for (int i = 0; i < notes; ++i) {
        out.push_back({last - 2 * (notes - 1 - i), 2, target - notes + i});
    }
    return out;
}

} // namespace music
