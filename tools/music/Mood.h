// The character of a track family (town, route, cave, battle, fanfare...): the modes, metres and tempo
// it may take, the instruments that may play each part, how the band accompanies and how the drums play.
// A track's name chooses its family; the composer then picks within the family's choices by the name.
#pragma once

#include "tools/music/Harmony.h"

#include <string>
#include <vector>

namespace music {

enum class Meter { Four, Three, Six };
enum class Accompaniment { Pad, Arpeggio, Offbeat, Driving, Lilt, Ostinato };
enum class BassLine { Whole, RootFifth, Eighths, Walking, Pedal };
enum class Drums { None, Light, Pop, March, Battle, Latin, Shanty, Toms, Electronic };

struct Mood {
    std::string family;
    std::vector<Mode> modes;
    std::vector<Meter> meters;
    int tempoLow = 100; // counted beats a minute (dotted quarters in 6/8)
    int tempoHigh = 120;
    // General MIDI programs (from 0) that may play each part; `pads` may be empty (no pad).
    std::vector<int> leads;
    std::vector<int> counters;
    std::vector<int> accompaniments;
    std::vector<int> pads;
    std::vector<int> basses;
    std::vector<Accompaniment> styles;
    BassLine bass = BassLine::RootFifth;
    std::vector<Drums> drums;
    int kit = 0;            // drum kit program on channel 10
    int density = 1;        // melody: 0 calm, 1 moving, 2 busy
    int melodyCentre = 72;  // MIDI key the melody moves around
    int reverb = 40;        // reverb send, 0 to 127
    double minSeconds = 34; // the loop is at least this long
    double loudness = -18;  // target level of the loop, RMS dB below full scale
    bool staccato = false;  // short melody notes
    bool timpani = false;   // an orchestral timpani roll opens the intro

    // The family of a track name; every name has one (character themes are the default).
    static const Mood& ForTrack(const std::string& name);
    // Every family, for tests.
    static const std::vector<Mood>& All();
};

} // namespace music
