/*
 * Builds a Score from a track name by drawing its choices from one seeded stream, the Piece's
 * random. Compose fills a Piece, settles tempo and phrase count, picks instruments and chords,
 * lays the phrases end to end and adds the intro last, so asking for an intro leaves the loop's
 * notes as they are. The order of the draws is part of the result: one added or moved changes what
 * the later ones give.
 */
#include "tools/music/Composer.h"

#include "tools/music/ComposerParts.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace music {

namespace {

constexpr int kTimpaniProgram = 47;
constexpr double kLongestLoop = 90.0;

// The tonic up to an octave below the melody's centre, in the mood's mode and a key of the name's choosing.
Harmony ChooseKey(SeededRandom& random, const Mood& mood) {
    // Drawn in a statement of its own, since the order of two draws inside one argument list is
    // not fixed.
    const Mode mode = random.Pick(mood.modes);
    const int low = mood.melodyCentre - 12;
    return Harmony(low + random.Between(0, 11), mode);
}

// A unit is a sixteenth note, so 3/4 and 6/8 bars both hold twelve.
int BarUnits(Meter meter) {
    return meter == Meter::Four ? 16 : 12;
}

// The drums of a phrase that should breathe: the same feel, fewer hits.
Drums Lighter(Drums drums) {
    switch (drums) {
    case Drums::Battle:
        return Drums::Pop;
    case Drums::None:
    case Drums::Toms:
        return drums;
    default:
        return Drums::Light;
    }
}

struct Phrase {
    char section;
    int variant; // 0 the statement, 1 its answer, 2 the last phrase, leading back to the first
};

// Keeps the first phrases - 1 entries and ends on the 'A' that leads back: 4 gives A0 A1 B0 A2,
// and 1 gives A2 alone. The table caps the form at thirteen phrases, so Compose measures the loop
// by the result.
std::vector<Phrase> Form(int phrases) {
    static const std::vector<Phrase> order = {{'A', 0}, {'A', 1}, {'B', 0}, {'B', 1}, {'C', 0}, {'C', 1},
                                              {'A', 0}, {'A', 1}, {'B', 0}, {'B', 1}, {'C', 0}, {'C', 1}};
    std::vector<Phrase> out(order.begin(), order.begin() + std::clamp(phrases - 1, 0, static_cast<int>(order.size())));
    out.push_back({'A', 2});
    return out;
}

// Phrases of four bars and the tempo (quarter notes a minute) that give the loop its length.
std::pair<int, double> Length(const Mood& mood, Meter meter, int beat, double seconds) {
    const double quartersPerPhrase = 4.0 * BarUnits(meter) / 4.0;
    // In 6/8 the beat is a dotted quarter, so a beat of 60 comes back as 90 quarters a minute.
    const double beatsPerQuarter = meter == Meter::Six ? 1.0 / 1.5 : 1.0;
    if (seconds > 0) {
        // The count of phrases whose tempo comes nearest the middle of the family's range.
        const double middle = (mood.tempoLow + mood.tempoHigh) / 2.0;
        int best = 1;
        for (int phrases = 2; phrases <= 8; ++phrases) {
            // Beats a minute if n phrases fill the time: in 4/4 over 20 seconds, 2 phrases need 96
            // and 3 need 144, so a middle of 100 takes 2. On a tie the smaller count stays.
            const auto tempo = [&](int n) { return n * quartersPerPhrase * 60.0 / seconds * beatsPerQuarter; };
            if (std::abs(tempo(phrases) - middle) < std::abs(tempo(best) - middle)) {
                best = phrases;
            }
        }
        return {best, best * quartersPerPhrase * 60.0 / seconds};
    }
    const double quarterBpm = beat / beatsPerQuarter;
    const double phraseSeconds = quartersPerPhrase * 60.0 / quarterBpm;
    // The cap wins over the minimum: with 16-second phrases and a minimum of 85 seconds the
    // ceiling gives 6, or 96 seconds, and the loop drops to 5. It never goes below four phrases.
    int phrases = std::max(4, static_cast<int>(std::ceil(mood.minSeconds / phraseSeconds)));
    while (phrases > 4 && phrases * phraseSeconds > kLongestLoop) {
        --phrases;
    }
    return {phrases, quarterBpm};
}

// A choice other than `other` where the choices allow it.
template <typename T> T Different(SeededRandom& random, const std::vector<T>& choices, const T& other) {
    // Five draws at most, so a list that holds nothing but `other` still ends.
    T pick = random.Pick(choices);
    for (int attempt = 0; attempt < 4 && pick == other; ++attempt) {
        pick = random.Pick(choices);
    }
    return pick;
}

} // namespace

// Members are set up in the order their class declares them, whatever this list says: random must
// precede what draws from it, and meter must precede barUnits and beatUnits.
Piece::Piece(const std::string& name, const Mood& mood)
    : mood(mood), random(SeededRandom::Hash(name)), harmony(ChooseKey(random, mood)), meter(random.Pick(mood.meters)),
      barUnits(BarUnits(meter)), beatUnits(meter == Meter::Six ? 6 : 4), style(random.Pick(mood.styles)),
      drums(random.Pick(mood.drums)) {
    if (meter != Meter::Six && style == Accompaniment::Lilt) {
        style = Accompaniment::Offbeat;
    }
}

Score Composer::Compose(const std::string& name, bool withIntro, double seconds) {
    const Mood& mood = Mood::ForTrack(name);
    Piece piece(name, mood);
    Score score;
    score.name = name;
    score.family = mood.family;
    score.loudness = mood.loudness;
    score.barUnits = piece.barUnits;
    score.timeNumerator = piece.meter == Meter::Four ? 4 : piece.meter == Meter::Three ? 3 : 6;
    score.timeDenominator = piece.meter == Meter::Six ? 8 : 4;
    // The beat is drawn even when `seconds` fixes the tempo, so the later draws of instruments and
    // chords stay the same either way.
    const auto [phrases, quarterBpm] =
        Length(mood, piece.meter, piece.random.Between(mood.tempoLow, mood.tempoHigh), seconds);
    score.quarterBpm = quarterBpm;

    // The band.
    // A part plays on another instrument than the melody where the family offers one.
    piece.pad = !mood.pads.empty() && piece.style != Accompaniment::Pad;
    // Drawn first because the counter and accompaniment are picked against it; the braces below
    // evaluate their entries left to right, which keeps those draws in order.
    const int lead = piece.random.Pick(mood.leads);
    score.instruments = {
        {kLead, lead, 110, 64, mood.reverb},
        {kCounter, Different(piece.random, mood.counters, lead), 88, 40, mood.reverb},
        {kAccompaniment, Different(piece.random, mood.accompaniments, lead),
         piece.style == Accompaniment::Driving ? 72 : 80, 88, mood.reverb},
        {kBass, piece.random.Pick(mood.basses), 100, 64, mood.reverb / 2},
    };
    if (piece.pad) {
        score.instruments.push_back({kPad, piece.random.Pick(mood.pads), 66, 64, std::min(127, mood.reverb + 10)});
    }
    if (mood.timpani && withIntro) {
        score.instruments.push_back({kTimpani, kTimpaniProgram, 96, 64, mood.reverb});
    }
    if (piece.drums != Drums::None) {
        score.instruments.push_back({Score::kDrumChannel, mood.kit, 92, 64, mood.reverb * 2 / 3});
    }

    // The harmony of each section, then the phrases in order.
    const Mode mode = piece.harmony.mode();
    const int turn = Harmony::Turnaround(mode);
    const Chords opening = piece.random.Pick(Harmony::Openings(mode));
    const Chords contrast = piece.random.Pick(Harmony::Contrasts(mode));
    const std::map<char, Chords> sections = {
        {'A', opening}, {'B', contrast}, {'C', Different<Chords>(piece.random, Harmony::Contrasts(mode), contrast)}};
    std::map<char, Melody> statements;
    // Writes a section's melody at its first request and returns the stored one after that, so a
    // section that comes back repeats its tune. References stay valid as the map grows.
    const auto statement = [&](char section) -> const Melody& {
        if (!statements.contains(section)) {
            statements[section] = WriteMelody(piece, sections.at(section), nullptr, 0, Ending::Open, 0);
        }
        return statements[section];
    };
    const std::vector<Phrase> form = Form(phrases);
    const int bar = score.BarTicks();
    for (std::size_t i = 0; i < form.size(); ++i) {
        const Phrase& phrase = form[i];
        Chords chords = sections.at(phrase.section);
        if (phrase.variant == 1) {
            // Only this phrase's copy changes: the answer to 'A' rests on the tonic, the others
            // stay open on the turnaround.
            chords[3] = phrase.section == 'A' ? 0 : turn;
        } else if (phrase.variant == 2) {
            chords[3] = turn;
        }
        Melody melody;
        if (phrase.variant == 0) {
            melody = statement(phrase.section);
        } else if (phrase.variant == 1) {
            melody = WriteMelody(piece, chords, &statement(phrase.section), 2,
                                 phrase.section == 'A' ? Ending::Close : Ending::Open, 0);
        } else {
            melody = WriteMelody(piece, chords, &statement('A'), 2, Ending::LeadBack, statement('A').front().index);
        }
        const int tick = static_cast<int>(i) * 4 * bar;
        const bool middle = phrase.section == 'C'; // the lighter middle: the counter voice sings an octave down
        PlayMelody(piece, melody, tick, middle ? kCounter : kLead, middle ? -1 : 0, middle ? 86 : 96, score.loop);
        if (phrase.section == 'B') {
            PlayMelody(piece, Harmonise(melody, chords, piece.barUnits), tick, kCounter, 0, 72, score.loop);
        }
        for (int b = 0; b < 4; ++b) {
            // The bass leads towards this chord; after the last phrase it is the opening one,
            // because the loop starts over.
            const int next = b < 3                 ? chords[static_cast<std::size_t>(b + 1)]
                             : i + 1 < form.size() ? sections.at(form[i + 1].section)[0]
                                                   : opening[0];
            const int at = tick + b * bar;
            PlayBandBar(piece, chords[static_cast<std::size_t>(b)], next, at, middle ? 0.85 : 1.0, score.loop);
            PlayDrumBar(piece, middle ? Lighter(piece.drums) : piece.drums, b,
                        b == 0 && (phrase.variant == 0 || i == 0), at, score.loop);
        }
    }
    score.loopTicks = static_cast<int>(form.size()) * 4 * bar;

    if (withIntro) {
        // A swell over the tonic and the chord that leads home, a roll, and a run up into the first note.
        const int bars = score.Seconds(bar) >= 2.0 ? 2 : 4;
        score.introTicks = bars * bar;
        // Drops the voicing of the loop's last chord, which would otherwise be handed to the
        // intro's first.
        piece.voicing.clear();
        for (int b = 0; b < bars; ++b) {
            // With four bars the degrees run 0, 0, turn, turn, then the loop's first chord as the
            // last bar's next; the gain climbs 0.66, 0.78, 0.89, 1.0.
            const auto degree = [&](int at) { return at < bars / 2 ? 0 : at < bars ? turn : opening[0]; };
            PlayBandBar(piece, degree(b), degree(b + 1), b * bar, 0.55 + 0.45 * (b + 1) / bars, score.intro);
        }
        const int last = (bars - 1) * bar;
        if (piece.drums != Drums::None && piece.drums != Drums::Light && piece.drums != Drums::Toms) {
            PlayCrash(piece, 0, score.intro);
            PlaySnareRoll(piece, last, score.intro);
        }
        if (mood.timpani) {
            PlayTimpaniRoll(piece, last, score.intro);
        }
        // The 'A' statement is already stored by now, since the form ends in an 'A' phrase.
        if (mood.density > 0) {
            PlayMelody(piece, RunUpTo(piece, statement('A').front().index, 1), last, kLead, 0, 88, score.intro);
        }
    }
    return score;
}

} // namespace music
