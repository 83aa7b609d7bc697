// Scales, chords and voicings. Pitches inside a key are scale indices: 0 is the tonic, 7 the tonic an
// octave up, -1 the leading note below; a chord on degree d holds the indices d, d + 2 and d + 4.
#pragma once

#include <array>
#include <vector>

namespace music {

enum class Mode { Major, Minor, Dorian, Mixolydian, HarmonicMinor, Lydian, Phrygian };

class Harmony {
public:
    Harmony(int tonicKey, Mode mode) : tonic_(tonicKey), mode_(mode) {}

    // The MIDI key of a scale index.
    int Key(int index) const;
    // Whether `index` is one of the three tones of the chord on `degree`.
    static bool InChord(int index, int degree);
    // The chord tone of `degree` nearest to `index`; ties go upwards when `upwards` is set.
    static int NearestChordTone(int index, int degree, bool upwards);
    // The chord on `degree` as three MIDI keys, the lowest in [low, low + 12), placed closest to
    // `previous` (empty: root position).
    std::vector<int> Voicing(int degree, int low, const std::vector<int>& previous) const;
    // The root of the chord on `degree` as a MIDI key in [low, low + 12).
    int Root(int degree, int low) const;

    // Four-chord progressions (scale degrees) that open a piece and that contrast with the opening, and
    // the chord that leads back to the tonic; each fits the mode's own chords.
    static const std::vector<std::array<int, 4>>& Openings(Mode mode);
    static const std::vector<std::array<int, 4>>& Contrasts(Mode mode);
    static int Turnaround(Mode mode);

    int tonic() const { return tonic_; }
    Mode mode() const { return mode_; }

private:
    int tonic_;
    Mode mode_;
};

} // namespace music
