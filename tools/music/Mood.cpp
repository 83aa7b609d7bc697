/*
 * Maps a track's name to a set of musical choices. ForTrack raises the name to upper case, takes
 * the first entry of Rules whose word occurs in it, and looks that entry's family up in the table
 * filled by MakeMoods; a name that matches no word gets the theme family. The two tables are tied
 * by the family strings alone, so a family renamed in one must be renamed in the other. The mood
 * table is built once and shared, and callers receive references into it.
 */
#include "tools/music/Mood.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace music {

namespace {

// General MIDI programs, counted from 0.
enum Program {
    // The enum is unscoped, so its names go into Mood's int lists without a cast. A MIDI program
    // change counts from 0 as well; lists that count from 1 show each number one higher, so Flute,
    // 73 here, is 74 there.
    Piano = 0,
    ElectricPiano = 4,
    Harpsichord = 6,
    Celesta = 8,
    Glockenspiel = 9,
    MusicBox = 10,
    Vibraphone = 11,
    Marimba = 12,
    Xylophone = 13,
    ChurchOrgan = 19,
    Accordion = 21,
    NylonGuitar = 24,
    SteelGuitar = 25,
    OverdriveGuitar = 29,
    DistortionGuitar = 30,
    AcousticBass = 32,
    FingerBass = 33,
    FretlessBass = 35,
    SynthBass = 38,
    SynthBass2 = 39,
    Violin = 40,
    Cello = 42,
    Pizzicato = 45,
    Harp = 46,
    Strings = 48,
    SlowStrings = 49,
    SynthStrings = 50,
    Choir = 52,
    Trumpet = 56,
    Trombone = 57,
    Tuba = 58,
    FrenchHorn = 60,
    Brass = 61,
    SynthBrass = 62,
    Oboe = 68,
    Bassoon = 70,
    Clarinet = 71,
    Flute = 73,
    PanFlute = 75,
    Ocarina = 79,
    SquareLead = 80,
    SawLead = 81,
    NewAgePad = 88,
    WarmPad = 89,
    ChoirPad = 91,
    HaloPad = 94,
    SweepPad = 95,
    Atmosphere = 99,
    SteelDrums = 114,
};

// Drum kits of the General MIDI sound font.
constexpr int kStandardKit = 0;
// Kits are chosen by program number too, so these stay within 0 to 127 like the instruments.
constexpr int kPowerKit = 16;
constexpr int kElectronicKit = 24;
constexpr int kDrumMachineKit = 25;
constexpr int kBrushKit = 40;
constexpr int kOrchestraKit = 48;

using M = Mode;
using A = Accompaniment;
using B = BassLine;
using D = Drums;

// Designated initialisers must follow the order in which Mood declares its fields. Entries leave
// out staccato and timpani where they are false; the other fields are given each time, so Mood's
// defaults do not show through. Tempo and minSeconds work together: 34 seconds is about 59 beats
// at 104 a minute but 68 at 120, so a faster track needs more bars to reach the same length.
std::vector<Mood> MakeMoods() {
    std::vector<Mood> moods;
    // Each mood is moved into the vector. A braced list of moods would copy them, since the
    // elements of an initializer list are const.
    auto add = [&moods](Mood mood) { moods.push_back(std::move(mood)); };
    // clang-format off
    // Overworld
    add({.family = "town", .modes = {M::Major, M::Mixolydian}, .meters = {Meter::Four, Meter::Three}, .tempoLow = 104,
         .tempoHigh = 120, .leads = {Flute, Clarinet, Oboe, Accordion},
         .counters = {Clarinet, FrenchHorn, Vibraphone}, .accompaniments = {NylonGuitar, Piano, Harp},
         .pads = {Strings, SlowStrings}, .basses = {AcousticBass, FingerBass}, .styles = {A::Arpeggio, A::Offbeat},
         .bass = B::RootFifth, .drums = {D::Light, D::Pop}, .kit = kStandardKit, .density = 1, .melodyCentre = 74,
         .reverb = 45, .minSeconds = 34, .loudness = -18});
    // FrenchHorn is offered both as lead and as counter, so the lists alone do not keep those two
    // parts on different instruments.
    add({.family = "route", .modes = {M::Major, M::Mixolydian}, .meters = {Meter::Four}, .tempoLow = 120,
         .tempoHigh = 138, .leads = {Trumpet, Flute, FrenchHorn, SteelGuitar, Violin},
         .counters = {Clarinet, FrenchHorn, Oboe}, .accompaniments = {NylonGuitar, Harp, SteelGuitar},
         .pads = {Strings, SlowStrings}, .basses = {FingerBass, AcousticBass}, .styles = {A::Arpeggio, A::Offbeat},
         .bass = B::RootFifth, .drums = {D::Pop}, .kit = kStandardKit, .density = 1, .melodyCentre = 72, .reverb = 40,
         .minSeconds = 36, .loudness = -18});
    // Counter, bass and drums have a single choice each, so tracks of this family differ through
    // mode, tempo, lead, accompaniment, pad and style.
    add({.family = "netherworld", .modes = {M::Dorian, M::Minor}, .meters = {Meter::Four}, .tempoLow = 108,
         .tempoHigh = 120, .leads = {Oboe, SawLead, PanFlute}, .counters = {Cello},
         .accompaniments = {Harp, Pizzicato}, .pads = {SynthStrings, SweepPad}, .basses = {FretlessBass},
         .styles = {A::Arpeggio, A::Ostinato}, .bass = B::RootFifth, .drums = {D::Light}, .kit = kStandardKit,
         .density = 1, .melodyCentre = 72, .reverb = 60, .minSeconds = 36, .loudness = -19});
    // Shares the driving style and eighth-note bass of the battles but takes the orchestral kit
    // and a calmer density of 1. At 128 beats a minute an eighth lasts about 0.23 seconds.
    add({.family = "storm", .modes = {M::Minor, M::HarmonicMinor}, .meters = {Meter::Four}, .tempoLow = 112,
         .tempoHigh = 128, .leads = {Violin, Trombone, FrenchHorn}, .counters = {Cello}, .accompaniments = {Strings},
         .pads = {Choir}, .basses = {FingerBass}, .styles = {A::Driving}, .bass = B::Eighths,
         .drums = {D::Pop, D::Toms}, .kit = kOrchestraKit, .density = 1, .melodyCentre = 70, .reverb = 55,
         .minSeconds = 36, .loudness = -18, .timpani = true});
    // The reverb send of 85 is the highest in the table and goes with density 0. Raising the
    // density here would put more notes into the longest wash of sound.
    add({.family = "cave", .modes = {M::Phrygian, M::Minor, M::Dorian}, .meters = {Meter::Four, Meter::Three},
         .tempoLow = 72, .tempoHigh = 88, .leads = {PanFlute, Ocarina, Vibraphone, Marimba}, .counters = {Flute},
         .accompaniments = {Harp, Vibraphone}, .pads = {SweepPad, Atmosphere, WarmPad}, .basses = {FretlessBass},
         .styles = {A::Arpeggio, A::Pad}, .bass = B::Pedal, .drums = {D::Toms}, .kit = kStandardKit, .density = 0,
         .melodyCentre = 74, .reverb = 85, .minSeconds = 36, .loudness = -21});
    // ChurchOrgan and Choir stand among both leads and pads, so melody and pad can land on the
    // same program. Harmonic minor is the one mode, so it holds for every track of the family.
    add({.family = "tower", .modes = {M::HarmonicMinor}, .meters = {Meter::Three, Meter::Four}, .tempoLow = 84,
         .tempoHigh = 96, .leads = {ChurchOrgan, Choir, Harpsichord}, .counters = {Cello},
         .accompaniments = {Harpsichord, Harp}, .pads = {ChurchOrgan, Choir}, .basses = {AcousticBass},
         .styles = {A::Arpeggio}, .bass = B::Whole, .drums = {D::Toms}, .kit = kOrchestraKit, .density = 1,
         .melodyCentre = 72, .reverb = 80, .minSeconds = 36, .loudness = -20});
    // The melody centre of 68 is the lowest in the table. With no pad, short melody notes and a
    // plucked accompaniment, little is sustained here, and the walking bass fills the beats
    // between.
    add({.family = "sewers", .modes = {M::Dorian}, .meters = {Meter::Four}, .tempoLow = 100, .tempoHigh = 112,
         .leads = {Clarinet, Bassoon, Marimba}, .counters = {Pizzicato}, .accompaniments = {Pizzicato}, .pads = {},
         .basses = {AcousticBass}, .styles = {A::Ostinato}, .bass = B::Walking, .drums = {D::Light}, .kit = kBrushKit,
         .density = 1, .melodyCentre = 68, .reverb = 60, .minSeconds = 34, .loudness = -19, .staccato = true});
    // Indoors
    add({.family = "house", .modes = {M::Major}, .meters = {Meter::Three, Meter::Four}, .tempoLow = 84,
         .tempoHigh = 98, .leads = {MusicBox, Celesta, Vibraphone}, .counters = {Flute},
         .accompaniments = {Harp, Piano}, .pads = {WarmPad, Strings}, .basses = {AcousticBass},
         .styles = {A::Arpeggio}, .bass = B::Whole, .drums = {D::Light, D::None}, .kit = kBrushKit, .density = 1,
         .melodyCentre = 76, .reverb = 50, .minSeconds = 34, .loudness = -20});
    // None is the single drum choice, as in finale and narration, so adding a second entry would
    // be the way to let some of these tracks have drums.
    add({.family = "healing", .modes = {M::Major, M::Lydian}, .meters = {Meter::Four, Meter::Three}, .tempoLow = 76,
         .tempoHigh = 88, .leads = {Vibraphone, Celesta}, .counters = {Flute}, .accompaniments = {Harp},
         .pads = {WarmPad, HaloPad}, .basses = {FingerBass}, .styles = {A::Arpeggio}, .bass = B::Whole,
         .drums = {D::None}, .kit = kStandardKit, .density = 0, .melodyCentre = 76, .reverb = 70, .minSeconds = 34,
         .loudness = -21});
    // The floor of 32 seconds is 64 beats at 120 a minute, which is sixteen bars of four. At the
    // top tempo of 132 it is 70.4 beats, so eighteen bars are needed to pass it.
    add({.family = "shop", .modes = {M::Major}, .meters = {Meter::Four}, .tempoLow = 118, .tempoHigh = 132,
         .leads = {Marimba, ElectricPiano, Xylophone}, .counters = {Vibraphone},
         .accompaniments = {Piano, ElectricPiano}, .pads = {}, .basses = {AcousticBass}, .styles = {A::Offbeat},
         .bass = B::Walking, .drums = {D::Light}, .kit = kBrushKit, .density = 1, .melodyCentre = 76, .reverb = 35,
         .minSeconds = 32, .loudness = -18, .staccato = true});
    // The tempo range stops at 144, below the 150 at which the wild battles start, so the two
    // families do not overlap in speed even though both drive in eighths.
    add({.family = "gym", .modes = {M::Mixolydian, M::Major}, .meters = {Meter::Four}, .tempoLow = 132,
         .tempoHigh = 144, .leads = {Trumpet, Brass}, .counters = {FrenchHorn}, .accompaniments = {Strings},
         .pads = {}, .basses = {FingerBass}, .styles = {A::Driving}, .bass = B::Eighths, .drums = {D::March},
         .kit = kStandardKit, .density = 1, .melodyCentre = 72, .reverb = 35, .minSeconds = 34, .loudness = -17});
    // Battles
    add({.family = "battle-wild", .modes = {M::Minor, M::Dorian}, .meters = {Meter::Four}, .tempoLow = 150,
         .tempoHigh = 164, .leads = {SynthBrass, OverdriveGuitar, Violin, SawLead}, .counters = {Brass},
         .accompaniments = {Strings, SlowStrings}, .pads = {}, .basses = {SynthBass, FingerBass},
         .styles = {A::Driving}, .bass = B::Eighths, .drums = {D::Battle}, .kit = kPowerKit, .density = 2,
         .melodyCentre = 72, .reverb = 30, .minSeconds = 36, .loudness = -16});
    // Set apart from the wild battles by harmonic minor in place of Dorian, a choir pad and the
    // timpani. The tempo ranges meet only between 160 and 164, so a change to either range can
    // make the two harder to tell apart.
    add({.family = "battle-trainer", .modes = {M::HarmonicMinor, M::Minor}, .meters = {Meter::Four}, .tempoLow = 160,
         .tempoHigh = 172, .leads = {Trumpet, Brass, Violin}, .counters = {FrenchHorn},
         .accompaniments = {Strings, DistortionGuitar}, .pads = {Choir}, .basses = {FingerBass, SynthBass},
         .styles = {A::Driving}, .bass = B::Eighths, .drums = {D::Battle}, .kit = kPowerKit, .density = 2,
         .melodyCentre = 72, .reverb = 30, .minSeconds = 36, .loudness = -16, .timpani = true});
    // The melodic parts draw on synthesiser programs throughout, and the kit is electronic to
    // match. The tempo lies inside the upper part of the trainer range, so the sound rather than
    // the speed marks this family.
    add({.family = "battle-online", .modes = {M::Minor, M::Dorian}, .meters = {Meter::Four}, .tempoLow = 164,
         .tempoHigh = 172, .leads = {SawLead, SquareLead, SynthBrass}, .counters = {SynthBrass},
         .accompaniments = {SynthStrings, SawLead}, .pads = {WarmPad}, .basses = {SynthBass, SynthBass2},
         .styles = {A::Driving}, .bass = B::Eighths, .drums = {D::Battle}, .kit = kElectronicKit, .density = 2,
         .melodyCentre = 74, .reverb = 35, .minSeconds = 36, .loudness = -16});
    // Holds the top of the table in both tempo, up to 180, and level, -15. At 180 an eighth note
    // lasts a sixth of a second, which is the pace the bass choices, Tuba included, have to carry.
    add({.family = "warden", .modes = {M::HarmonicMinor}, .meters = {Meter::Four}, .tempoLow = 168, .tempoHigh = 180,
         .leads = {Brass, Trumpet, Strings}, .counters = {FrenchHorn, Choir}, .accompaniments = {Strings},
         .pads = {Choir}, .basses = {FingerBass, Tuba}, .styles = {A::Driving}, .bass = B::Eighths,
         .drums = {D::Battle}, .kit = kPowerKit, .density = 2, .melodyCentre = 72, .reverb = 40, .minSeconds = 36,
         .loudness = -15, .timpani = true});
    // Trumpet is the only lead, so these tracks vary through counter, accompaniment, bass and
    // tempo instead.
    add({.family = "victory", .modes = {M::Major}, .meters = {Meter::Four}, .tempoLow = 132, .tempoHigh = 144,
         .leads = {Trumpet}, .counters = {FrenchHorn, Brass}, .accompaniments = {Brass, Strings}, .pads = {Strings},
         .basses = {Tuba, FingerBass}, .styles = {A::Offbeat}, .bass = B::RootFifth, .drums = {D::March},
         .kit = kStandardKit, .density = 1, .melodyCentre = 74, .reverb = 40, .minSeconds = 32, .loudness = -16});
    // The zero in minSeconds has to be written out, because leaving the field out would bring back
    // its default of 34. A fanfare's length comes from the manifest instead: MusicBuild passes it
    // to the composer as the track's seconds.
    add({.family = "fanfare", .modes = {M::Major}, .meters = {Meter::Four}, .tempoLow = 108, .tempoHigh = 132,
         .leads = {Trumpet}, .counters = {FrenchHorn}, .accompaniments = {Brass}, .pads = {Strings}, .basses = {Tuba},
         .styles = {A::Offbeat}, .bass = B::RootFifth, .drums = {D::March}, .kit = kOrchestraKit, .density = 1,
         .melodyCentre = 74, .reverb = 45, .minSeconds = 0, .loudness = -16, .timpani = true});
    // Celesta is offered as lead and as accompaniment, so a track may use one colour for both. The
    // held pedal bass and a reverb send of 75 go with the slow tempo.
    add({.family = "evolution", .modes = {M::Lydian, M::Major}, .meters = {Meter::Four}, .tempoLow = 96,
         .tempoHigh = 108, .leads = {Celesta, Vibraphone}, .counters = {Flute}, .accompaniments = {Harp, Celesta},
         .pads = {HaloPad, ChoirPad, SweepPad}, .basses = {FretlessBass}, .styles = {A::Arpeggio}, .bass = B::Pedal,
         .drums = {D::Light}, .kit = kStandardKit, .density = 1, .melodyCentre = 76, .reverb = 75, .minSeconds = 34,
         .loudness = -19});
    // Story scenes and screens
    add({.family = "title", .modes = {M::Major, M::Mixolydian}, .meters = {Meter::Four}, .tempoLow = 92,
         .tempoHigh = 104, .leads = {FrenchHorn, Strings, Trumpet}, .counters = {Violin, Choir},
         .accompaniments = {Strings, Harp}, .pads = {Choir, SlowStrings}, .basses = {Cello},
         .styles = {A::Arpeggio, A::Driving}, .bass = B::RootFifth, .drums = {D::March}, .kit = kOrchestraKit,
         .density = 1, .melodyCentre = 72, .reverb = 55, .minSeconds = 36, .loudness = -17,
         .timpani = true});
    // The minor counterpart of title: the same accompaniments, bass, kit and timpani, but slower
    // and with the melody centred two keys lower. A name containing CHASM comes here even when it
    // also contains TITLE.
    add({.family = "title-dark", .modes = {M::Minor, M::HarmonicMinor}, .meters = {Meter::Four}, .tempoLow = 84,
         .tempoHigh = 96, .leads = {FrenchHorn, Cello, Oboe}, .counters = {Choir}, .accompaniments = {Strings, Harp},
         .pads = {Choir, SweepPad}, .basses = {Cello}, .styles = {A::Arpeggio, A::Pad}, .bass = B::Pedal,
         .drums = {D::Toms}, .kit = kOrchestraKit, .density = 1, .melodyCentre = 70, .reverb = 65, .minSeconds = 36,
         .loudness = -18, .timpani = true});
    // Forty seconds is about 67 beats at 100 a minute and 75 at 112, so seventeen to nineteen bars
    // of four are needed to reach the floor.
    add({.family = "credits", .modes = {M::Major}, .meters = {Meter::Four}, .tempoLow = 100, .tempoHigh = 112,
         .leads = {Flute, Violin, Piano}, .counters = {Clarinet, Cello}, .accompaniments = {Piano, NylonGuitar},
         .pads = {Strings, SlowStrings}, .basses = {AcousticBass, FingerBass}, .styles = {A::Arpeggio},
         .bass = B::RootFifth, .drums = {D::Pop}, .kit = kStandardKit, .density = 1, .melodyCentre = 74, .reverb = 50,
         .minSeconds = 40, .loudness = -18});
    // Only names containing CREDITS-2 come here. At 76 beats a minute the floor of 36 seconds is
    // 45.6 beats, which takes sixteen bars of three but twelve of four, so the metre changes the
    // number of bars and not the minimum time.
    add({.family = "finale", .modes = {M::Major}, .meters = {Meter::Three, Meter::Four}, .tempoLow = 76,
         .tempoHigh = 88, .leads = {Piano, Violin}, .counters = {Cello}, .accompaniments = {Piano, Harp},
         .pads = {Strings, SlowStrings}, .basses = {AcousticBass}, .styles = {A::Arpeggio}, .bass = B::Whole,
         .drums = {D::None}, .kit = kStandardKit, .density = 0, .melodyCentre = 74, .reverb = 60, .minSeconds = 36,
         .loudness = -19});
    // The slowest range counted in quarters. Forty seconds at 64 beats a minute is 42.7 beats, or
    // fifteen bars of three, so even a calm piece stays fairly short in bars.
    add({.family = "narration", .modes = {M::Minor, M::Lydian, M::Dorian}, .meters = {Meter::Three, Meter::Four},
         .tempoLow = 64, .tempoHigh = 76, .leads = {Flute, Oboe}, .counters = {Cello}, .accompaniments = {Harp},
         .pads = {Strings, WarmPad, Choir}, .basses = {AcousticBass}, .styles = {A::Arpeggio}, .bass = B::Whole,
         .drums = {D::None}, .kit = kStandardKit, .density = 0, .melodyCentre = 74, .reverb = 70, .minSeconds = 40,
         .loudness = -21});
    // The melody centre of 78 is the highest in the table, an octave and a half above middle C at
    // 60. It is matched to leads that are small, bright, struck sounds.
    add({.family = "prizes", .modes = {M::Major, M::Lydian}, .meters = {Meter::Four}, .tempoLow = 120,
         .tempoHigh = 132, .leads = {MusicBox, Glockenspiel, Celesta}, .counters = {Vibraphone},
         .accompaniments = {Pizzicato, Harp}, .pads = {}, .basses = {AcousticBass}, .styles = {A::Offbeat},
         .bass = B::RootFifth, .drums = {D::Light}, .kit = kStandardKit, .density = 1, .melodyCentre = 78,
         .reverb = 45, .minSeconds = 32, .loudness = -18, .staccato = true});
    // The only family besides the battles and the warden with density 2. Short notes and the
    // missing pad keep that busy melody from running together.
    add({.family = "volleyball", .modes = {M::Major, M::Mixolydian}, .meters = {Meter::Four}, .tempoLow = 120,
         .tempoHigh = 132, .leads = {SteelDrums, Marimba}, .counters = {Xylophone, Vibraphone},
         .accompaniments = {SteelGuitar, Marimba}, .pads = {}, .basses = {FingerBass}, .styles = {A::Offbeat},
         .bass = B::RootFifth, .drums = {D::Latin}, .kit = kStandardKit, .density = 2, .melodyCentre = 76,
         .reverb = 35, .minSeconds = 32, .loudness = -17, .staccato = true});
    // The only family in Meter::Six, and the only one with Lilt and Shanty, so these three belong
    // together when one is changed. Its tempo counts dotted quarters: 64 to 76 a minute are 96 to
    // 114 plain quarters, and the quarter rate is what MidiFile turns into its tempo message.
    add({.family = "ship", .modes = {M::Major, M::Mixolydian}, .meters = {Meter::Six}, .tempoLow = 64,
         .tempoHigh = 76, .leads = {Accordion, Clarinet}, .counters = {Flute},
         .accompaniments = {Accordion, NylonGuitar}, .pads = {}, .basses = {Tuba}, .styles = {A::Lilt},
         .bass = B::RootFifth, .drums = {D::Shanty}, .kit = kStandardKit, .density = 1, .melodyCentre = 72,
         .reverb = 45, .minSeconds = 34, .loudness = -18});
    // Density 0 keeps the melody sparse, so the repeating accompaniment and the pedal bass carry
    // the piece. Phrygian is shared only with the cave family.
    add({.family = "suspense", .modes = {M::Phrygian, M::HarmonicMinor}, .meters = {Meter::Four}, .tempoLow = 92,
         .tempoHigh = 104, .leads = {Celesta, Vibraphone, Oboe}, .counters = {Cello}, .accompaniments = {Pizzicato},
         .pads = {SynthStrings, Strings}, .basses = {AcousticBass, FretlessBass}, .styles = {A::Ostinato},
         .bass = B::Pedal, .drums = {D::Light}, .kit = kStandardKit, .density = 0, .melodyCentre = 74, .reverb = 55,
         .minSeconds = 34, .loudness = -20});
    // The drum list holds None as well as Light, so some of these tracks may have no drums at all.
    // Apart from that choice, the brush kit and a slightly faster tempo, the family stays close to
    // finale.
    add({.family = "epilogue", .modes = {M::Major}, .meters = {Meter::Four, Meter::Three}, .tempoLow = 80,
         .tempoHigh = 92, .leads = {Piano, Flute, Violin}, .counters = {Cello}, .accompaniments = {Piano, Harp},
         .pads = {Strings, SlowStrings}, .basses = {AcousticBass}, .styles = {A::Arpeggio}, .bass = B::Whole,
         .drums = {D::None, D::Light}, .kit = kBrushKit, .density = 0, .melodyCentre = 74, .reverb = 55,
         .minSeconds = 36, .loudness = -19});
    // The only family with the drum machine kit and the Electronic pattern; a change to one should
    // be heard against the other.
    add({.family = "lobby", .modes = {M::Mixolydian, M::Major}, .meters = {Meter::Four}, .tempoLow = 112,
         .tempoHigh = 124, .leads = {ElectricPiano, SawLead, Vibraphone}, .counters = {SynthBrass},
         .accompaniments = {ElectricPiano, Piano}, .pads = {NewAgePad, WarmPad}, .basses = {SynthBass},
         .styles = {A::Offbeat}, .bass = B::RootFifth, .drums = {D::Electronic}, .kit = kDrumMachineKit, .density = 1,
         .melodyCentre = 74, .reverb = 40, .minSeconds = 34, .loudness = -17});
    // Characters' themes: the family of every name no other family claims.
    add({.family = "theme", .modes = {M::Minor, M::HarmonicMinor, M::Dorian}, .meters = {Meter::Four, Meter::Three},
         .tempoLow = 92, .tempoHigh = 112, .leads = {FrenchHorn, Violin, Oboe, Clarinet, Trombone},
         .counters = {Cello, Flute}, .accompaniments = {Strings, Harp, Piano}, .pads = {Choir, SlowStrings},
         .basses = {AcousticBass, Cello}, .styles = {A::Arpeggio, A::Pad, A::Offbeat}, .bass = B::RootFifth,
         .drums = {D::Light, D::Toms, D::March}, .kit = kOrchestraKit, .density = 1, .melodyCentre = 70, .reverb = 50,
         .minSeconds = 36, .loudness = -18});
    // clang-format on
    return moods;
}

// The first word of a track name that names a family decides it.
const std::vector<std::pair<const char*, const char*>>& Rules() {
    // The order of this list decides, not the place of a word in the name: a name with both
    // VICTORY and BATTLE is a wild battle. A longer word therefore stands before the shorter one
    // inside it, as BATTLE-TRAINER before BATTLE and CREDITS-2 before CREDITS; the other way round
    // the longer rule would be unreachable. Words must be upper case, because the name is raised
    // before the search. They match anywhere, so a name containing FRIENDSHIP would find SHIP.
    static const std::vector<std::pair<const char*, const char*>> rules = {
        {"MULTIPLAYER", "battle-online"},
        {"BATTLE-TRAINER", "battle-trainer"},
        {"BATTLE", "battle-wild"},
        {"CHAMPION", "warden"},
        {"VICTORY", "victory"},
        {"FANFARE", "fanfare"},
        {"EVOLUTION", "evolution"},
        {"CHASM", "title-dark"},
        {"TITLE", "title"},
        {"CREDITS-2", "finale"},
        {"CREDITS", "credits"},
        {"NARRATION", "narration"},
        {"ZARNBOX", "prizes"},
        {"VOLLEYBALL", "volleyball"},
        {"SHIP", "ship"},
        {"SUSPENSE", "suspense"},
        {"EPILOGUE", "epilogue"},
        {"HEALING", "healing"},
        {"SHOP", "shop"},
        {"GYM", "gym"},
        {"INTERIOR", "house"},
        {"STORM", "storm"},
        {"NETHERWORLD", "netherworld"},
        {"TOWER", "tower"},
        {"SEWERS", "sewers"},
        {"DUNGEON", "cave"},
        {"VEROV", "lobby"},
        {"CITY", "town"},
        {"ROUTE", "route"},
    };
    return rules;
}

} // namespace

const std::vector<Mood>& Mood::All() {
    // Built on the first call, and C++ makes that safe to reach from several threads at once. The
    // vector is const and lives until the program ends, so references to its moods do not go
    // stale.
    static const std::vector<Mood> moods = MakeMoods();
    return moods;
}

// For example, route-3 becomes ROUTE-3, passes the earlier rules without a match, and stops at
// ROUTE. An empty name contains none of the words and ends as theme.
const Mood& Mood::ForTrack(const std::string& name) {
    std::string upper = name;
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    std::string family = "theme";
    for (const auto& [word, rule] : Rules()) {
        if (upper.find(word) != std::string::npos) {
            family = rule;
            break;
        }
    }
    // A linear search is enough for a table this small. If two moods had the same family string,
    // the earlier would be returned and the later could not be reached from a name.
    for (const Mood& mood : All()) {
        if (mood.family == family) {
            return mood;
        }
    }
    // Reached only when a rule, or the theme default, names a family the table lacks. That is a
    // mismatch between the tables and not bad input, hence a logic_error; an unmatched track name
    // does not end here.
    throw std::logic_error("no mood for the family " + family);
}

} // namespace music
