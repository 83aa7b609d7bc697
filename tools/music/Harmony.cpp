/*
 * Converts scale indices and chord degrees to MIDI keys and supplies the progressions a piece is
 * built on. Key does the conversion, and Root and Voicing use it before moving the result into a
 * register. InChord and NearestChordTone compare indices only, so they need neither tonic nor
 * mode. FloorDiv and Wrap make all of this work below the tonic, where indices are negative.
 */
#include "tools/music/Harmony.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace music {

namespace {

// Semitones above the tonic. `at` throws for a mode without an entry, so a new mode needs a row
// here, in Openings and in Contrasts, and a case in Turnaround.
const std::array<int, 7>& Steps(Mode mode) {
    static const std::map<Mode, std::array<int, 7>> steps = {
        {Mode::Major, {0, 2, 4, 5, 7, 9, 11}},         {Mode::Minor, {0, 2, 3, 5, 7, 8, 10}},
        {Mode::Dorian, {0, 2, 3, 5, 7, 9, 10}},        {Mode::Mixolydian, {0, 2, 4, 5, 7, 9, 10}},
        {Mode::HarmonicMinor, {0, 2, 3, 5, 7, 8, 11}}, {Mode::Lydian, {0, 2, 4, 6, 7, 9, 11}},
        {Mode::Phrygian, {0, 1, 3, 5, 7, 8, 10}},
    };
    return steps.at(mode);
}

// Rounds down where plain integer division rounds towards zero: -1 over 7 gives -1, not 0. `b`
// must be positive.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int Wrap(int a, int b) {
    return a - FloorDiv(a, b) * b;
}

using Progressions = std::map<Mode, std::vector<std::array<int, 4>>>;

} // namespace

// With tonic 60 in Major, index 8 is 60 + 12 + 2 = 74 and index -1 is 60 - 12 + 11 = 59.
int Harmony::Key(int index) const {
    return tonic_ + 12 * FloorDiv(index, 7) + Steps(mode_)[static_cast<std::size_t>(Wrap(index, 7))];
}

bool Harmony::InChord(int index, int degree) {
    const int offset = Wrap(index - degree, 7);
    return offset == 0 || offset == 2 || offset == 4;
}

// On degree 0, index 1 lies between 0 and 2 and `upwards` decides, but index 5 goes to 4 either
// way because 6 is no chord tone. No index is more than one step from a chord tone, so the search
// ends early.
int Harmony::NearestChordTone(int index, int degree, bool upwards) {
    for (int distance = 0; distance < 4; ++distance) {
        const int first = upwards ? index + distance : index - distance;
        const int second = upwards ? index - distance : index + distance;
        if (InChord(first, degree)) {
            return first;
        }
        if (InChord(second, degree)) {
            return second;
        }
    }
    return index;
}

int Harmony::Root(int degree, int low) const {
    const int key = Key(degree);
    return low + Wrap(key - low, 12);
}

// Tries the three inversions and keeps the one whose voices move least in total. After 60, 64, 67
// with low 55, the chord 65, 69, 72 costs 15, its inversion 57, 60, 65 costs 9, and 60, 65, 69
// wins with 3. A non-empty `previous` must hold at least three keys, lowest first.
std::vector<int> Harmony::Voicing(int degree, int low, const std::vector<int>& previous) const {
    std::vector<int> best;
    int bestCost = 1 << 30;
    for (int inversion = 0; inversion < 3; ++inversion) {
        std::vector<int> keys;
        for (int i = 0; i < 3; ++i) {
            keys.push_back(Key(degree + 2 * ((inversion + i) % 3)));
        }
        // Stack upwards from the lowest tone, then move the whole chord into the register.
        for (int i = 1; i < 3; ++i) {
            while (keys[i] <= keys[i - 1]) {
                keys[i] += 12;
            }
        }
        // The shift is a multiple of 12, so the chord keeps its tones and spacing. Only the lowest
        // key is held within the octave from `low`; the others may lie above it.
        const int shift = low + Wrap(keys[0] - low, 12) - keys[0];
        for (int& key : keys) {
            key += shift;
        }
        int cost = inversion; // without a previous chord, root position wins
        if (!previous.empty()) {
            cost = 0;
            for (int i = 0; i < 3; ++i) {
                cost += std::abs(keys[i] - previous[static_cast<std::size_t>(i)]);
            }
        }
        // Strictly less, so on a tie the lower inversion stays.
        if (cost < bestCost) {
            bestCost = cost;
            best = keys;
        }
    }
    return best;
}

// Every opening starts on degree 0, while no progression in Contrasts does.
const std::vector<std::array<int, 4>>& Harmony::Openings(Mode mode) {
    static const Progressions table = {
        {Mode::Major, {{0, 4, 5, 3}, {0, 3, 4, 0}, {0, 5, 3, 4}, {0, 3, 0, 4}, {0, 2, 3, 4}, {0, 5, 1, 4}}},
        {Mode::Minor, {{0, 5, 2, 6}, {0, 3, 6, 2}, {0, 6, 5, 6}, {0, 5, 3, 4}, {0, 3, 4, 0}}},
        {Mode::Dorian, {{0, 3, 0, 3}, {0, 6, 3, 0}, {0, 3, 6, 0}, {0, 1, 0, 3}}},
        {Mode::Mixolydian, {{0, 6, 3, 0}, {0, 3, 6, 0}, {0, 6, 0, 3}, {0, 4, 6, 3}}},
        {Mode::HarmonicMinor, {{0, 3, 4, 0}, {0, 5, 3, 4}, {0, 3, 0, 4}, {0, 5, 1, 4}}},
        {Mode::Lydian, {{0, 1, 0, 1}, {0, 1, 4, 0}, {0, 1, 5, 4}, {0, 4, 1, 0}}},
        {Mode::Phrygian, {{0, 1, 0, 1}, {0, 1, 6, 0}, {0, 6, 5, 1}, {0, 3, 1, 0}}},
    };
    return table.at(mode);
}

const std::vector<std::array<int, 4>>& Harmony::Contrasts(Mode mode) {
    static const Progressions table = {
        {Mode::Major, {{3, 4, 2, 5}, {5, 3, 0, 4}, {3, 0, 3, 4}, {1, 4, 0, 5}, {5, 2, 3, 4}}},
        {Mode::Minor, {{3, 6, 2, 5}, {5, 6, 0, 0}, {5, 2, 6, 0}, {3, 0, 5, 6}}},
        {Mode::Dorian, {{6, 3, 0, 4}, {2, 3, 0, 0}, {3, 6, 1, 3}}},
        {Mode::Mixolydian, {{3, 6, 0, 0}, {5, 6, 0, 3}, {3, 4, 6, 0}}},
        {Mode::HarmonicMinor, {{5, 3, 4, 4}, {3, 0, 5, 4}, {5, 1, 4, 0}}},
        {Mode::Lydian, {{5, 1, 0, 4}, {4, 5, 1, 0}, {2, 1, 0, 1}}},
        {Mode::Phrygian, {{5, 1, 0, 0}, {3, 1, 0, 6}, {2, 1, 6, 0}}},
    };
    return table.at(mode);
}

int Harmony::Turnaround(Mode mode) {
    switch (mode) {
    case Mode::Major:
    case Mode::HarmonicMinor:
        return 4; // V
    case Mode::Minor:
    case Mode::Mixolydian:
        return 6; // bVII
    case Mode::Dorian:
        return 3; // IV
    case Mode::Lydian:
    case Mode::Phrygian:
        return 1; // II, bII
    }
    return 4;
}

} // namespace music
