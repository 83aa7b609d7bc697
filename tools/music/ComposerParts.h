// The composer's working state and the writers of its parts, one file each by role: melody
// (ComposerMelody.cpp), band (accompaniment, pad and bass, ComposerBand.cpp) and drums
// (ComposerDrums.cpp). Internal to the composer.
#pragma once

#include "tools/music/Harmony.h"
#include "tools/music/Mood.h"
#include "tools/music/Score.h"
#include "tools/music/SeededRandom.h"

#include <array>
#include <vector>

namespace music {

// Channels of the parts.
constexpr int kLead = 0;
constexpr int kCounter = 1;
constexpr int kAccompaniment = 2;
constexpr int kPad = 3;
constexpr int kBass = 4;
constexpr int kTimpani = 5;

using Chords = std::array<int, 4>; // one scale degree a bar

// A melody note: its start and length in sixteenths from the phrase's start, and its scale index.
struct MelodyNote {
    int unit = 0;
    int units = 0;
    int index = 0;
};
using Melody = std::vector<MelodyNote>;

enum class Ending { Open, Close, LeadBack };

struct Piece {
    Piece(const std::string& name, const Mood& mood);

    const Mood& mood;
    SeededRandom random;
    Harmony harmony; // its tonic sits up to an octave below the melody's centre
    Meter meter;
    int barUnits;  // sixteenths a bar
    int beatUnits; // sixteenths a counted beat
    Accompaniment style;
    Drums drums;
    bool pad = false;         // a sustained pad plays under the accompaniment
    std::vector<int> voicing; // the last accompaniment chord, for smooth voice leading

    static int Ticks(int units) { return units * Score::kUnit; }
    bool Strong(int unit) const; // a downbeat or the bar's middle beat
};

// Melody (ComposerMelody.cpp). A new phrase, or with `model` its first `keepBars` bars copied from it;
// the last note lands on a tone of the last chord (on the tonic for Ending::Close). Ending::LeadBack adds
// a pickup a step from `returnIndex`, the first note of the piece.
Melody WriteMelody(Piece& piece, const Chords& chords, const Melody* model, int keepBars, Ending ending,
                   int returnIndex);
// Adds `melody` from `startTick` on `channel`, `octave` octaves from where it was written.
void PlayMelody(Piece& piece, const Melody& melody, int startTick, int channel, int octave, int velocity,
                std::vector<Note>& out);
// A second voice a third (or where that clashes, a fourth) below the melody.
Melody Harmonise(const Melody& melody, const Chords& chords, int barUnits);
// A run up the scale to a step below `target`, filling `bars` bars before `startTick + bars`.
Melody RunUpTo(Piece& piece, int target, int bars);

// Band (ComposerBand.cpp): one bar of accompaniment, pad and bass over `degree`, leading to `next`.
// `gain` scales the velocities (an intro's crescendo).
void PlayBandBar(Piece& piece, int degree, int next, int tick, double gain, std::vector<Note>& out);
// An intro's timpani roll on the tonic through one bar, growing from soft to loud.
void PlayTimpaniRoll(Piece& piece, int tick, std::vector<Note>& out);

// Drums (ComposerDrums.cpp): bar `bar` (0 to 3) of a phrase, with a fill in its last bar and a crash
// on the first beat when `crash` is set; `style` may be lighter than the piece's own.
void PlayDrumBar(Piece& piece, Drums style, int bar, bool crash, int tick, std::vector<Note>& out);
// A crash cymbal over the kick drum.
void PlayCrash(Piece& piece, int tick, std::vector<Note>& out);
// A snare roll through one bar, growing from soft to loud (an intro's build-up).
void PlaySnareRoll(Piece& piece, int tick, std::vector<Note>& out);

} // namespace music
