/*
 * Chooses and builds synthesiser layers for a sound effect from nothing but its name. ForName
 * splits the name into upper-case words, compares them with the table in Families, and runs the
 * builder of the family that fits. A family of kind Alone settles the matter at once; otherwise
 * the first action and the first element found are layered together, and a name that fits nothing
 * gets a blip. Builders share one Variation, seeded from the name's hash, which shifts pitch and
 * supplies scattered details. Its generator moves on with each draw, so adding or reordering draws
 * changes the sounds of existing names.
 */
#include "tools/artgen/EffectRecipes.h"

#include "tools/artgen/LayerShapes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <set>

namespace artgen {

namespace {

// What varies between clips of one family: a pitch factor within two semitones either way, the number in
// the name (footstep 1 or 2) and a small generator for scattered details.
class Variation {
public:
    // The remainder is made signed before 2 is taken off, since unsigned 0 - 2 would wrap to a
    // huge number. The exponent then runs from -2/12 to 2/12, a factor from about 0.89 to 1.12.
    // Setting the lowest bit means that hashes 6 and 7, for instance, start the same sequence.
    Variation(std::uint32_t hash, int number)
        : pitch(std::pow(2.0, (static_cast<int>(hash % 5) - 2) / 12.0)), number(number), state_(hash | 1u) {}

    // Uniform in [low, high).
    double Between(double low, double high) {
        // The state wraps modulo 2^32 by unsigned arithmetic. Its upper 24 bits divided by 2^24
        // give a fraction that can be 0 but never 1, so `high` itself is not drawn.
        state_ = state_ * 1664525u + 1013904223u;
        return low + (high - low) * (state_ >> 8) / 16777216.0;
    }

    // Builders multiply it onto the frequencies that should differ between names; one they leave
    // bare is the same for each clip of the family.
    const double pitch;
    // Taken from the name by LastNumber, 0 when it has none. Only the creature and footstep
    // builders read it.
    const int number;

private:
    // Advanced by each call of Between, so a value depends on how many were drawn before it.
    std::uint32_t state_;
};

using Layers = std::vector<SynthLayer>;
using Builder = std::function<Layers(Variation&)>;

// A short percussive tone.
SynthLayer Ping(const char* wave, double start, double length, double frequency, double volume) {
    // The decay follows the length, so a ping of 0.06 seconds gets 0.02. Fields not named in such
    // an initialiser keep SynthLayer's defaults, and the named ones must stand in the order in
    // which the struct declares them.
    return SynthLayer{
        .wave = wave, .start = start, .length = length, .decay = length / 3, .frequency = frequency, .volume = volume};
}

// `count` pings scattered over `span` seconds at random pitches between `low` and `high`.
void Scatter(Layers& out, Variation& v, int count, double span, double low, double high, double sweep, double length,
             double volume) {
    // `span` limits where pings start, not where they end: the last may run on for up to `length`
    // beyond it.
    for (int i = 0; i < count; ++i) {
        SynthLayer ping = Ping("sine", v.Between(0.0, span), length, v.Between(low, high) * v.pitch, volume);
        // `sweep` is the ratio of end to start pitch: 1.0 holds the tone level, 1.8 takes a ping
        // from 400 up to 720.
        ping.frequencyEnd = ping.frequency * sweep;
        out.push_back(ping);
    }
}

// A melody of equal notes on one wave, from `start`; the last note rings for `last` seconds.
void Notes(Layers& out, const char* wave, double start, double each, double last, double root,
           const std::vector<int>& steps, double volume, double duty = 0.5) {
    // Steps are semitones above `root`, so 12 doubles it and negative ones go below. The whole
    // takes (notes - 1) * each + last seconds: five notes of 0.08 with a last of 0.6 end at 0.92.
    // An empty list adds nothing.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Only the last note gets a decay, a long release and vibrato. The earlier ones last a
        // tenth longer than their slot, so each runs into the next without a gap.
        const bool final = i + 1 == steps.size();
        out.push_back(SynthLayer{.wave = wave,
                                 .start = start + each * static_cast<double>(i),
                                 .length = final ? last : each * 1.1,
                                 .decay = final ? last / 2.5 : 0.0,
                                 .release = final ? last / 3 : 0.015,
                                 .frequency = root * std::pow(2.0, steps[i] / 12.0),
                                 .vibratoRate = final ? 5.5 : 0.0,
                                 .vibratoDepth = final ? 0.15 : 0.0,
                                 .duty = duty,
                                 .volume = volume});
    }
}

// clang-format off
// ---- Menus and game events: each stands alone. ----

Layers Select(Variation& v) {
    return {SynthLayer{.wave = "square", .length = 0.05, .frequency = 880 * v.pitch, .duty = 0.25, .volume = 0.5},
            SynthLayer{.wave = "square", .start = 0.045, .length = 0.1, .decay = 0.04, .frequency = 1320 * v.pitch,
                       .duty = 0.25, .volume = 0.5}};
}

Layers Back(Variation& v) {
    return {SynthLayer{.wave = "square", .length = 0.05, .frequency = 1100 * v.pitch, .duty = 0.25, .volume = 0.5},
            SynthLayer{.wave = "square", .start = 0.045, .length = 0.11, .decay = 0.05, .frequency = 700 * v.pitch,
                       .duty = 0.25, .volume = 0.5}};
}

// CaptureSuccess also starts with these layers, so a change here is heard there too.
Layers Click(Variation& v) {
    return {SynthLayer{.wave = "noise", .length = 0.015, .decay = 0.004, .frequency = 3500 * v.pitch, .volume = 0.5},
            Ping("sine", 0.0, 0.025, 2200 * v.pitch, 0.35)};
}

Layers Cursor(Variation& v) {
    return {Ping("triangle", 0.0, 0.06, 1250 * v.pitch, 0.6)};
}

// Two tones about five semitones apart, falling, with 0.01 seconds of silence between them so that
// they sound as separate buzzes.
Layers Error(Variation& v) {
    return {SynthLayer{.wave = "square", .length = 0.1, .frequency = 233 * v.pitch, .volume = 0.5},
            SynthLayer{.wave = "square", .start = 0.11, .length = 0.2, .decay = 0.12, .frequency = 175 * v.pitch,
                       .vibratoRate = 12, .vibratoDepth = 0.3, .volume = 0.5}};
}

// The rise covers a little more than two octaves within a tenth of a second, which makes the glide
// sound like a pop and not like a note.
Layers Pop(Variation& v) {
    return {SynthLayer{.wave = "sine", .length = 0.1, .decay = 0.05, .frequency = 260 * v.pitch,
                       .frequencyEnd = 1100 * v.pitch, .volume = 0.7}};
}

// Only the triangle tone follows the pitch factor; the sweep of noise under it is the same for
// each name of the family. The tone enters at 0.07, halfway through the noise.
Layers Open(Variation& v) {
    return {SynthLayer{.wave = "noise", .length = 0.14, .attack = 0.04, .decay = 0.05, .frequency = 800,
                       .frequencyEnd = 3200, .volume = 0.4},
            SynthLayer{.wave = "triangle", .start = 0.07, .length = 0.09, .decay = 0.04, .frequency = 660 * v.pitch,
                       .frequencyEnd = 990 * v.pitch, .volume = 0.5}};
}

// A single band of noise swept upwards. Both ends are scaled by the pitch factor, so the width of
// the sweep stays the same as a ratio.
Layers Turn(Variation& v) {
    return {SynthLayer{.wave = "noise", .length = 0.16, .attack = 0.05, .decay = 0.05, .frequency = 1500 * v.pitch,
                       .frequencyEnd = 4200 * v.pitch, .resonance = 3, .volume = 0.6}};
}

// Like Turn, an upward sweep with both ends scaled, but made of crackle so that single clicks can
// be heard.
Layers Zipper(Variation& v) {
    return {SynthLayer{.wave = "crackle", .length = 0.35, .attack = 0.02, .frequency = 2000 * v.pitch,
                       .frequencyEnd = 5000 * v.pitch, .resonance = 3, .density = 350, .volume = 0.7}};
}

// The second tone starts 0.005 seconds before the short first one ends and rings more than five
// times as long.
Layers Coin(Variation& v) {
    Layers out = {SynthLayer{.wave = "square", .length = 0.075, .frequency = 988 * v.pitch, .volume = 0.45},
                  SynthLayer{.wave = "square", .start = 0.07, .length = 0.4, .decay = 0.13,
                             .frequency = 1319 * v.pitch, .volume = 0.45}};
    // One draw decides whether the coin gets an overtone an octave above its second tone. As the
    // draw comes from the hash, a given name always has it or always lacks it.
    if (v.Between(0, 1) < 0.5) {
        out.push_back(Ping("triangle", 0.14, 0.3, 2637 * v.pitch, 0.2));
    }
    return out;
}

Layers LevelUp(Variation& v) {
    Layers out;
    Notes(out, "square", 0.0, 0.08, 0.6, 523 * v.pitch, {0, 4, 7, 12, 16}, 0.35, 0.25);
    // Starts at 0.32, together with the last of the five notes (4 * 0.08), and ends with it at
    // 0.92.
    out.push_back(SynthLayer{.wave = "triangle", .start = 0.32, .length = 0.6, .decay = 0.3, .release = 0.2,
                             .frequency = 1047 * v.pitch, .vibratoRate = 6, .vibratoDepth = 0.25, .volume = 0.4});
    return out;
}

// Two glides an octave apart cover the same two octaves upwards. Length, attack and tremolo rate
// must stay equal in both, or they would stop pulsing as one sound.
Layers Experience(Variation& v) {
    return {SynthLayer{.wave = "sine", .length = 0.6, .attack = 0.05, .release = 0.15, .frequency = 400 * v.pitch,
                       .frequencyEnd = 1600 * v.pitch, .tremoloRate = 14, .tremoloDepth = 0.5, .volume = 0.6},
            SynthLayer{.wave = "triangle", .length = 0.6, .attack = 0.05, .release = 0.15,
                       .frequency = 800 * v.pitch, .frequencyEnd = 3200 * v.pitch, .tremoloRate = 14,
            .tremoloDepth = 0.5, .volume = 0.2}};
}

// Half of the noise's length is attack, so the sound swells towards its end and leads up to
// whatever follows.
Layers CaptureStart(Variation& v) {
    return {SynthLayer{.wave = "noise", .length = 0.5, .attack = 0.25, .release = 0.1, .frequency = 300,
                       .frequencyEnd = 3000, .resonance = 3, .volume = 0.5},
            SynthLayer{.wave = "sine", .length = 0.5, .attack = 0.2, .release = 0.1, .frequency = 200 * v.pitch,
                       .frequencyEnd = 800 * v.pitch, .volume = 0.35}};
}

Layers CaptureSuccess(Variation& v) {
    Layers out = Click(v);
    // The tune waits 0.08 seconds so that the click is heard first. Its last note falls at 0.08 +
    // 3 * 0.09 = 0.35, where the high ping two octaves above the root joins it.
    Notes(out, "triangle", 0.08, 0.09, 0.7, 784 * v.pitch, {0, 4, 7, 12}, 0.55);
    out.push_back(Ping("sine", 0.35, 0.6, 3136 * v.pitch, 0.15));
    return out;
}

// Two falling tones, the second lower, longer and with a wider drop. It starts at 0.3, just after
// the first has ended at 0.28.
Layers CaptureMiss(Variation& v) {
    return {SynthLayer{.wave = "square", .length = 0.28, .decay = 0.2, .frequency = 440 * v.pitch,
                       .frequencyEnd = 370 * v.pitch, .vibratoRate = 6, .vibratoDepth = 0.4, .duty = 0.35,
            .volume = 0.45},
            SynthLayer{.wave = "square", .start = 0.3, .length = 0.55, .decay = 0.3, .release = 0.15,
                       .frequency = 330 * v.pitch, .frequencyEnd = 220 * v.pitch, .vibratoRate = 5,
            .vibratoDepth = 0.5, .duty = 0.35, .volume = 0.45}};
}

Layers Jiggle(Variation& v) {
    Layers out;
    // Two knocks, each of a dull thud and a falling tone. A knock lasts at most 0.07 seconds, so
    // silence separates it from the one at 0.13.
    for (double at : {0.0, 0.13}) {
        out.push_back(SynthLayer{.wave = "rumble", .start = at, .length = 0.06, .decay = 0.02,
                                 .frequency = 500 * v.pitch, .volume = 0.6});
        out.push_back(SynthLayer{.wave = "triangle", .start = at, .length = 0.07, .decay = 0.025,
                                 .frequency = 190 * v.pitch, .frequencyEnd = 140 * v.pitch, .volume = 0.6});
    }
    return out;
}

// The noise outlasts the tone, 0.32 against 0.25 seconds, so the throw ends in air and not on a
// note.
Layers Ball(Variation& v) {
    return {SynthLayer{.wave = "noise", .length = 0.32, .attack = 0.12, .release = 0.08, .frequency = 600,
                       .frequencyEnd = 2600, .resonance = 3, .volume = 0.6},
            SynthLayer{.wave = "sine", .length = 0.25, .attack = 0.08, .release = 0.06, .frequency = 500 * v.pitch,
                       .frequencyEnd = 1200 * v.pitch, .volume = 0.25}};
}

Layers Sparkle(Variation& v) {
    Layers out = {SynthLayer{.wave = "noise", .length = 0.5, .attack = 0.1, .release = 0.2, .frequency = 6000,
                             .resonance = 1.5, .volume = 0.2}};
    // Pings start before 0.45 and last 0.09, so one may end as late as 0.54, after the noise under
    // them. The length of the clip can thus differ a little from name to name.
    Scatter(out, v, 8, 0.45, 1500, 4200, 1.0, 0.09, 0.4);
    return out;
}

Layers Fanfare(Variation& v) {
    Layers out;
    const double root = 392 * v.pitch;
    Notes(out, "square", 0.0, 0.13, 0.8, root, {0, 5, 9, 12}, 0.4, 0.3);
    Notes(out, "saw", 0.0, 0.13, 0.8, root / 2, {0, 5, 9, 12}, 0.2);
    // The held chord enters at 0.39, on the last note of the run (3 * 0.13), and repeats the run's
    // upper three pitches. Changing the note length above means moving this start too.
    for (int step : {5, 9, 12}) {
        out.push_back(SynthLayer{.wave = "triangle", .start = 0.39, .length = 0.9, .decay = 0.5, .release = 0.3,
                                 .frequency = root * std::pow(2.0, step / 12.0), .volume = 0.22});
    }
    return out;
}

Layers GameOver(Variation& v) {
    Layers out;
    // The tune slips down by semitones and then falls to seven below the root. The sine repeats it
    // an octave lower with the same timing, so both lines have to be edited together.
    Notes(out, "triangle", 0.0, 0.36, 1.1, 392 * v.pitch, {0, -1, -2, -7}, 0.55);
    Notes(out, "sine", 0.0, 0.36, 1.1, 196 * v.pitch, {0, -1, -2, -7}, 0.3);
    return out;
}

Layers Jingle(Variation& v) {
    Layers out;
    // Bass notes last 0.36, two tune notes of 0.18, so the three of them lie under the six of the
    // tune.
    Notes(out, "triangle", 0.0, 0.18, 0.8, 523 * v.pitch, {0, 4, 7, 4, 9, 12}, 0.5);
    Notes(out, "sine", 0.0, 0.36, 0.9, 262 * v.pitch, {0, 5, 0}, 0.3);
    return out;
}

Layers Notification(Variation& v) {
    Layers out;
    for (const auto& [at, frequency] : {std::pair{0.0, 1047.0}, std::pair{0.18, 784.0}}) {
        out.push_back(Ping("sine", at, 0.9, frequency * v.pitch, 0.5));
        // The overtone at 2.76 times the pitch, 2890 over 1047, is no whole multiple, which gives
        // the ping its metallic bell colour. It is half as long, so the pure tone remains at the
        // end.
        out.push_back(Ping("sine", at, 0.45, frequency * 2.76 * v.pitch, 0.15));
    }
    return out;
}

Layers EvolutionStart(Variation& v) {
    // All three layers share a length of 2.0, but their attacks take 1.2, 1.4 and 1.6 seconds, so
    // the higher tone and then the noise come to full strength later and the build-up keeps
    // growing.
    return {SynthLayer{.wave = "sine", .length = 2.0, .attack = 1.2, .release = 0.3, .frequency = 200 * v.pitch,
                       .frequencyEnd = 1200 * v.pitch, .tremoloRate = 8, .tremoloDepth = 0.5, .volume = 0.5},
            SynthLayer{.wave = "triangle", .length = 2.0, .attack = 1.4, .release = 0.3, .frequency = 400 * v.pitch,
                       .frequencyEnd = 2400 * v.pitch, .tremoloRate = 8, .tremoloDepth = 0.5, .volume = 0.2},
            SynthLayer{.wave = "noise", .length = 2.0, .attack = 1.6, .release = 0.2, .frequency = 500,
                       .frequencyEnd = 5000, .volume = 0.25}};
}

Layers Crowd(Variation& v) {
    Layers out;
    for (int i = 0; i < 36; ++i) {
        // Each clap draws its start and then its pitch; members of a braced initialiser are
        // evaluated in order, so the pairing is fixed. The pitch factor is not used, because the
        // drawn values already differ from name to name.
        out.push_back(SynthLayer{.wave = "noise", .start = v.Between(0.0, 1.4), .length = 0.03, .decay = 0.01,
                                 .frequency = v.Between(1000, 2200), .resonance = 1.2, .volume = 0.5});
    }
    // A murmur under the claps. Starting before 1.4 and lasting 0.03, they all end within its 1.5
    // seconds.
    out.push_back(SynthLayer{.wave = "noise", .length = 1.5, .attack = 0.3, .release = 0.6, .frequency = 700,
                             .frequencyEnd = 1100, .tremoloRate = 5, .tremoloDepth = 0.3, .resonance = 4,
            .volume = 0.35});
    return out;
}

Layers Logo(Variation& v) {
    Layers out;
    // Four voices of one chord, spread over more than an octave, fade in together. The sine added
    // last lies two octaves below the lowest of them.
    for (double frequency : {262.0, 392.0, 523.0, 659.0}) {
        out.push_back(SynthLayer{.wave = "triangle", .length = 2.5, .attack = 0.4, .release = 1.2,
                                 .frequency = frequency * v.pitch, .vibratoRate = 5, .vibratoDepth = 0.1,
            .volume = 0.3});
    }
    out.push_back(SynthLayer{.wave = "noise", .length = 1.0, .attack = 0.6, .release = 0.3, .frequency = 2000,
                             .frequencyEnd = 8000, .volume = 0.25});
    out.push_back(SynthLayer{.wave = "sine", .length = 2.2, .attack = 0.3, .release = 1.0,
                             .frequency = 65 * v.pitch, .volume = 0.45});
    return out;
}

Layers Computer(Variation& v) {
    std::vector<int> steps;
    for (int i = 0; i < 5; ++i) {
        // The cast drops the fraction, so steps run from 0 to 11 semitones. The five draws give
        // each name its own short chatter of notes.
        steps.push_back(static_cast<int>(v.Between(0, 12)));
    }
    Layers out;
    Notes(out, "square", 0.0, 0.055, 0.08, 660 * v.pitch, steps, 0.4);
    return out;
}

Layers Clock(Variation& v) {
    Layers out;
    // Four ticks a quarter of a second apart, even ones at 1800 and odd ones at 1400. The short
    // noise at the same moment gives each its hard edge.
    for (int i = 0; i < 4; ++i) {
        out.push_back(Ping("sine", 0.25 * i, 0.03, (i % 2 ? 1400 : 1800) * v.pitch, 0.6));
        out.push_back(SynthLayer{.wave = "noise", .start = 0.25 * i, .length = 0.01, .decay = 0.003,
                                 .frequency = 4000, .volume = 0.3});
    }
    return out;
}

// Two long pings a fifth apart overlap into a chord; the quiet triangle an octave above the second
// brightens it.
Layers Save(Variation& v) {
    return {Ping("sine", 0.0, 0.5, 784 * v.pitch, 0.5), Ping("sine", 0.12, 0.65, 1175 * v.pitch, 0.5),
            Ping("triangle", 0.12, 0.4, 2350 * v.pitch, 0.12)};
}

Layers Creature(Variation& v) {
    // The number raises the voice in six steps from 1.0 to 1.6 times: number 3 gives 240 * 1.36 =
    // 326.4 before the pitch factor. Number 6 is back at the step of 0, so from there on only the
    // hash tells voices apart.
    const double root = 240 * v.pitch * (1.0 + 0.12 * (v.number % 6));
    return {
        SynthLayer{.wave = "saw", .length = 0.2, .attack = 0.03, .frequency = root, .frequencyEnd = root * 1.6,
                   .vibratoRate = 9, .vibratoDepth = 0.5, .volume = 0.45},
        SynthLayer{.wave = "saw", .start = 0.18, .length = 0.4, .decay = 0.2, .release = 0.1,
                   .frequency = root * 1.6, .frequencyEnd = root * 0.8, .vibratoRate = 9, .vibratoDepth = 0.6,
            .volume = 0.45},
        SynthLayer{.wave = "noise", .length = 0.45, .attack = 0.05, .decay = 0.2, .frequency = 1200, .volume = 0.2}};
}

// One rising tone. Its release is the only shaping it is given, so it stays firm up to the end of
// the jump.
Layers Jump(Variation& v) {
    return {SynthLayer{.wave = "square", .length = 0.17, .release = 0.05, .frequency = 260 * v.pitch,
                       .frequencyEnd = 720 * v.pitch, .volume = 0.5}};
}

// The sine is an octave above the triangle and less than half as long, so it colours only the
// start.
Layers Plinker(Variation& v) {
    return {Ping("triangle", 0.0, 0.25, 2093 * v.pitch, 0.6), Ping("sine", 0.0, 0.1, 4186 * v.pitch, 0.15)};
}

Layers Footstep(Variation& v) {
    // The pitch factor is left out on purpose of the pair: the two clips have different names, so
    // their hashes could pull them further apart than the tenth wanted here. A number other than
    // 2, or none, gives the plain version.
    const double shade = v.number == 2 ? 0.9 : 1.0; // the two clips of a pair alternate
    return {SynthLayer{.wave = "rumble", .length = 0.06, .decay = 0.015, .frequency = 900 * shade, .volume = 0.6},
            SynthLayer{.wave = "sine", .length = 0.045, .decay = 0.012, .frequency = 170 * shade,
                       .frequencyEnd = 110 * shade, .volume = 0.4}};
}

// As in Footstep, only the number changes the sound. The higher rustle begins 0.01 seconds after
// the first, so the step has a soft front.
Layers FootstepGrass(Variation& v) {
    const double shade = v.number == 2 ? 0.9 : 1.0;
    return {
        SynthLayer{.wave = "noise", .length = 0.08, .attack = 0.008, .decay = 0.025, .frequency = 3200 * shade,
                   .resonance = 1.2, .volume = 0.5},
        SynthLayer{.wave = "noise", .start = 0.01, .length = 0.06, .decay = 0.02, .frequency = 6000 * shade,
                   .volume = 0.25}};
}

// Follows the rule of Footstep for the number. Names with "FOOTSTEP SNOW" come here as well, so
// the sound has to suit both grounds.
Layers FootstepSand(Variation& v) {
    const double shade = v.number == 2 ? 0.9 : 1.0;
    return {SynthLayer{.wave = "crackle", .length = 0.1, .attack = 0.01, .decay = 0.03, .frequency = 1800 * shade,
                       .density = 900, .volume = 0.5},
            SynthLayer{.wave = "rumble", .length = 0.07, .decay = 0.02, .frequency = 700 * shade, .volume = 0.4}};
}

// The fallback of ForName, which is why it has no entry in the table. The pitch is drawn from a
// range of more than an octave, so that unmatched names can still be told apart by ear.
Layers Blip(Variation& v) {
    return {Ping("square", 0.0, 0.12, v.Between(500, 1300), 0.5)};
}

// ---- Battle actions ----

Layers Hit(Variation& v) {
    // A short burst of noise marks the contact, the rumble gives the body, and a sine dropping
    // from 160 to 45 the weight. As an action, it may have an element laid over it by ForName.
    return {SynthLayer{.wave = "rumble", .length = 0.13, .decay = 0.035, .frequency = 1800 * v.pitch, .volume = 0.8},
            SynthLayer{.wave = "sine", .length = 0.18, .decay = 0.06, .frequency = 160 * v.pitch,
                       .frequencyEnd = 45 * v.pitch, .volume = 0.9},
            SynthLayer{.wave = "noise", .length = 0.03, .decay = 0.01, .frequency = 3000, .volume = 0.4}};
}

// Two falling bands of noise, the lower one 0.03 seconds behind, which sounds like an edge passing
// and not like plain air.
Layers Slash(Variation& v) {
    return {SynthLayer{.wave = "noise", .length = 0.2, .attack = 0.01, .decay = 0.08, .frequency = 5200 * v.pitch,
                       .frequencyEnd = 1200 * v.pitch, .resonance = 4, .volume = 0.7},
            SynthLayer{.wave = "noise", .start = 0.03, .length = 0.18, .decay = 0.06, .frequency = 2500 * v.pitch,
                       .frequencyEnd = 700 * v.pitch, .resonance = 3, .volume = 0.45}};
}

// A single falling band with a slower attack than Slash has, so that a miss lacks the sharp start
// of a cut.
Layers Whoosh(Variation& v) {
    return {SynthLayer{.wave = "noise", .length = 0.24, .attack = 0.06, .decay = 0.1, .frequency = 1800 * v.pitch,
                       .frequencyEnd = 500 * v.pitch, .resonance = 3, .volume = 0.7}};
}

// Only the deep tone follows the pitch factor. The rumble falls for 1.2 seconds and outlasts the
// other two layers, so it alone forms the tail.
Layers Explosion(Variation& v) {
    return {
        SynthLayer{.wave = "rumble", .length = 1.2, .decay = 0.35, .release = 0.3, .frequency = 3000,
                   .frequencyEnd = 150, .volume = 0.9},
        SynthLayer{.wave = "sine", .length = 0.8, .decay = 0.3, .release = 0.2, .frequency = 85 * v.pitch,
                   .frequencyEnd = 30 * v.pitch, .volume = 0.8},
        SynthLayer{.wave = "crackle", .length = 0.6, .decay = 0.2, .frequency = 2000, .density = 220, .volume = 0.4}};
}

// The saw runs an octave below the square at both ends of the glide and for the same time, so the
// interval holds all the way down.
Layers Laser(Variation& v) {
    return {SynthLayer{.wave = "square", .length = 0.35, .decay = 0.15, .release = 0.05,
                       .frequency = 1800 * v.pitch, .frequencyEnd = 250 * v.pitch, .vibratoRate = 25,
            .vibratoDepth = 0.5, .duty = 0.3, .volume = 0.5},
            SynthLayer{.wave = "saw", .length = 0.35, .decay = 0.15, .release = 0.05, .frequency = 900 * v.pitch,
                       .frequencyEnd = 125 * v.pitch, .volume = 0.3}};
}

Layers Buff(Variation& v) {
    Layers out;
    // The tune rises one octave in four notes while the sine beneath glides over the same octave,
    // from 440 to 880.
    Notes(out, "square", 0.0, 0.09, 0.3, 440 * v.pitch, {0, 4, 7, 12}, 0.35, 0.25);
    out.push_back(SynthLayer{.wave = "sine", .length = 0.65, .attack = 0.05, .release = 0.2,
                             .frequency = 440 * v.pitch, .frequencyEnd = 880 * v.pitch, .tremoloRate = 12,
            .tremoloDepth = 0.4, .volume = 0.4});
    return out;
}

// The opposite of Buff: the saw falls two octaves, from 600 to 150, and the notes go down by three
// semitones at a time.
Layers Debuff(Variation& v) {
    Layers out = {SynthLayer{.wave = "saw", .length = 0.55, .attack = 0.02, .decay = 0.3, .release = 0.1,
                             .frequency = 600 * v.pitch, .frequencyEnd = 150 * v.pitch, .vibratoRate = 6,
            .vibratoDepth = 0.4, .volume = 0.4}};
    Notes(out, "square", 0.0, 0.12, 0.25, 330 * v.pitch, {0, -3, -6}, 0.3, 0.3);
    return out;
}

Layers Sleep(Variation& v) {
    Layers out;
    // The steps are listed from high to low, so the tune sinks to its root. The triangle doubles
    // it an octave below, with the same steps and timing.
    Notes(out, "sine", 0.0, 0.3, 0.5, 660 * v.pitch, {7, 4, 0}, 0.5);
    Notes(out, "triangle", 0.0, 0.3, 0.5, 330 * v.pitch, {7, 4, 0}, 0.15);
    return out;
}

// Sine and triangle climb the same steps in the same time, an octave apart. The two lists must
// stay equal, or the voices would part.
Layers Heal(Variation& v) {
    return {
        SynthLayer{.wave = "sine", .length = 0.85, .attack = 0.02, .release = 0.25, .frequency = 523 * v.pitch,
                   .steps = {0, 4, 7, 12, 16, 19, 24}, .vibratoRate = 6, .vibratoDepth = 0.1, .tremoloRate = 10,
            .tremoloDepth = 0.3, .volume = 0.5},
        SynthLayer{.wave = "triangle", .length = 0.85, .attack = 0.02, .release = 0.25, .frequency = 262 * v.pitch,
                   .steps = {0, 4, 7, 12, 16, 19, 24}, .volume = 0.2},
        SynthLayer{.wave = "noise", .length = 0.85, .attack = 0.3, .release = 0.3, .frequency = 6500,
                   .volume = 0.12}};
}

// ---- Battle elements ----

Layers Fire(Variation& v) {
    // The pitch factor moves only the rumble; the crackle and the noise are the same for each name
    // in the family.
    return {SynthLayer{.wave = "rumble", .length = 0.75, .attack = 0.08, .decay = 0.4, .release = 0.2,
                       .frequency = 900 * v.pitch, .volume = 0.6},
            SynthLayer{.wave = "crackle", .length = 0.75, .attack = 0.02, .release = 0.2, .frequency = 3500,
                       .resonance = 1.5, .density = 120, .volume = 0.5},
            SynthLayer{.wave = "noise", .length = 0.5, .attack = 0.1, .release = 0.2, .frequency = 400,
                       .frequencyEnd = 1200, .volume = 0.3}};
}

Layers Water(Variation& v) {
    Layers out = {SynthLayer{.wave = "noise", .length = 0.5, .attack = 0.02, .decay = 0.2, .release = 0.1,
                             .frequency = 1300 * v.pitch, .frequencyEnd = 500 * v.pitch, .resonance = 1.5,
            .volume = 0.55}};
    // Six drops, each gliding up to 1.8 times its starting pitch, which is what makes them sound
    // like bubbles.
    Scatter(out, v, 6, 0.5, 400, 1200, 1.8, 0.06, 0.4);
    return out;
}

// A fast, deep tremolo breaks the first noise into a rustle. A falling swish follows at 0.18, and
// a soft ping gives the start a pitch.
Layers Plant(Variation& v) {
    return {SynthLayer{.wave = "noise", .length = 0.45, .attack = 0.05, .release = 0.15,
                       .frequency = 2600 * v.pitch, .tremoloRate = 18, .tremoloDepth = 0.8, .resonance = 1.5,
            .volume = 0.45},
            SynthLayer{.wave = "noise", .start = 0.18, .length = 0.16, .decay = 0.05, .frequency = 4200 * v.pitch,
                       .frequencyEnd = 900 * v.pitch, .resonance = 4, .volume = 0.5},
            Ping("triangle", 0.0, 0.16, 330 * v.pitch, 0.3)};
}

// The bands move against each other, one up from 500 to 1500 and one down from 900 to 600, so the
// gust seems to shift and not just to rise.
Layers Wind(Variation& v) {
    return {SynthLayer{.wave = "noise", .length = 0.9, .attack = 0.3, .release = 0.4, .frequency = 500 * v.pitch,
                       .frequencyEnd = 1500 * v.pitch, .resonance = 5, .volume = 0.6},
            SynthLayer{.wave = "noise", .length = 0.9, .attack = 0.2, .release = 0.4, .frequency = 900 * v.pitch,
                       .frequencyEnd = 600 * v.pitch, .tremoloRate = 3, .tremoloDepth = 0.5, .resonance = 3,
            .volume = 0.35}};
}

// The falling saw lasts only 0.15 of the 0.5 seconds: it is the strike, while the buzz and the
// crackle carry on.
Layers Electric(Variation& v) {
    return {
        SynthLayer{.wave = "square", .length = 0.5, .decay = 0.3, .release = 0.05, .frequency = 90 * v.pitch,
                   .vibratoRate = 35, .vibratoDepth = 3, .volume = 0.45},
        SynthLayer{.wave = "crackle", .length = 0.5, .release = 0.1, .frequency = 5000, .density = 300,
                   .volume = 0.55},
        SynthLayer{.wave = "saw", .length = 0.15, .decay = 0.06, .frequency = 1200 * v.pitch,
                   .frequencyEnd = 300 * v.pitch, .volume = 0.35}};
}

// The crackle is sparse, with a density of 60 against Electric's 300, so it is heard as separate
// chips falling.
Layers Rock(Variation& v) {
    return {
        SynthLayer{.wave = "rumble", .length = 0.5, .decay = 0.15, .release = 0.1, .frequency = 500 * v.pitch,
                   .volume = 0.8},
        SynthLayer{.wave = "sine", .length = 0.35, .decay = 0.1, .frequency = 110 * v.pitch,
                   .frequencyEnd = 55 * v.pitch, .volume = 0.7},
        SynthLayer{.wave = "crackle", .length = 0.4, .decay = 0.15, .frequency = 1500, .density = 60, .volume = 0.4}};
}

Layers Ice(Variation& v) {
    Layers out = {SynthLayer{.wave = "noise", .length = 0.45, .attack = 0.05, .decay = 0.2, .release = 0.1,
                             .frequency = 7000, .volume = 0.3}};
    // A sweep of 1.0 keeps these pings level, so they ring like glass where Water's rise like
    // bubbles.
    Scatter(out, v, 5, 0.35, 2000, 4500, 1.0, 0.12, 0.45);
    return out;
}

Layers Poison(Variation& v) {
    Layers out = {SynthLayer{.wave = "square", .length = 0.45, .attack = 0.03, .decay = 0.25, .release = 0.1,
                             .frequency = 110 * v.pitch, .vibratoRate = 7, .vibratoDepth = 1, .volume = 0.3}};
    // The same idea as Water's drops but much lower, 150 to 320, and rising by half, for a thicker
    // liquid.
    Scatter(out, v, 7, 0.5, 150, 320, 1.5, 0.09, 0.5);
    return out;
}
// clang-format on

enum class Kind { Alone, Action, Element };

// One row of the table, tying words to a builder. ForName keeps pointers to rows while it
// searches.
struct Family {
    const char* name;
    Kind kind;
    // Alternatives: the name must hold every word of one of them ("CAPTURE SUCCESS" needs both).
    std::vector<std::string> words;
    // Run only for a row that was chosen, so rows that merely fail to match draw nothing from the
    // Variation.
    Builder build;
    // Handed on as the level of the whole recipe; the balance between layers is set by their own
    // volumes.
    double volume;
};

// In order of precedence within each kind.
const std::vector<Family>& Families() {
    // Built once, on the first call, and never changed, so pointers to its rows stay valid. Narrow
    // rows stand before broad ones: "CAPTURE" alone would also accept "CAPTURE SUCCESS", so that
    // row must come first. Words are compared whole, hence the separate plurals, and "LEVELUP"
    // beside "LEVEL UP".
    static const std::vector<Family> families = {
        {"footstep-grass", Kind::Alone, {"FOOTSTEP GRASS", "STEP GRASS"}, FootstepGrass, 0.5},
        {"footstep-sand", Kind::Alone, {"FOOTSTEP SAND", "STEP SAND", "FOOTSTEP SNOW"}, FootstepSand, 0.5},
        {"footstep", Kind::Alone, {"FOOTSTEP", "STEP", "STEPS"}, Footstep, 0.5},
        {"capture-success", Kind::Alone, {"CAPTURE SUCCESS"}, CaptureSuccess, 0.7},
        {"capture-miss", Kind::Alone, {"CAPTURE MISS", "CAPTURE FAIL"}, CaptureMiss, 0.7},
        {"capture-start", Kind::Alone, {"CAPTURE"}, CaptureStart, 0.7},
        {"jingle", Kind::Alone, {"HEALING CENTER", "JINGLE"}, Jingle, 0.7},
        {"notification", Kind::Alone, {"NOTIFICATION", "NOTIFY", "ALERT", "BELL"}, Notification, 0.6},
        {"evolution", Kind::Alone, {"EVOLUTION", "EVOLVE"}, EvolutionStart, 0.7},
        {"levelup", Kind::Alone, {"LEVELUP", "LEVEL UP", "LEVEL"}, LevelUp, 0.7},
        {"experience", Kind::Alone, {"EXP", "EXPERIENCE"}, Experience, 0.6},
        {"coin", Kind::Alone, {"COIN", "COINS", "GOLD", "MONEY", "BUY"}, Coin, 0.6},
        {"fanfare", Kind::Alone, {"FANFARE", "VICTORY"}, Fanfare, 0.75},
        {"gameover", Kind::Alone, {"GAMEOVER", "GAME OVER", "DEFEAT"}, GameOver, 0.7},
        {"crowd", Kind::Alone, {"CHEERING", "CHEER", "APPLAUSE", "CROWD", "CLAP"}, Crowd, 0.6},
        {"logo", Kind::Alone, {"LOGO"}, Logo, 0.75},
        {"computer", Kind::Alone, {"DEPOSIT", "WITHDRAW", "TRANSFER", "STORAGE", "CONSOLE"}, Computer, 0.45},
        {"clock", Kind::Alone, {"CLOCK", "TIMER"}, Clock, 0.5},
        {"save", Kind::Alone, {"SAVE", "LOAD"}, Save, 0.55},
        {"creature", Kind::Alone, {"MONSTER", "CREATURE"}, Creature, 0.65},
        {"ball", Kind::Alone, {"BALL", "THROW", "TRAP"}, Ball, 0.6},
        {"sparkle", Kind::Alone, {"RELEASE", "SPAWN", "SPAWNING", "SPARKLE", "TELEPORT"}, Sparkle, 0.6},
        {"jiggle", Kind::Alone, {"JIGGLE", "WOBBLE", "SHAKE"}, Jiggle, 0.6},
        {"jump", Kind::Alone, {"JUMP", "HOP", "BOUNCE"}, Jump, 0.5},
        {"zipper", Kind::Alone, {"ZIPPER", "ZIP"}, Zipper, 0.5},
        {"open", Kind::Alone, {"OPEN", "MENU"}, Open, 0.5},
        {"turn", Kind::Alone, {"TURN", "SWISH", "PAGE"}, Turn, 0.5},
        {"select", Kind::Alone, {"SELECT", "CONFIRM", "OK"}, Select, 0.45},
        {"back", Kind::Alone, {"BACK", "CANCEL", "CLOSE"}, Back, 0.45},
        {"click", Kind::Alone, {"CLICK", "TICK"}, Click, 0.4},
        {"cursor", Kind::Alone, {"CURSOR"}, Cursor, 0.4},
        {"error", Kind::Alone, {"ERROR", "WRONG", "DENIED"}, Error, 0.45},
        {"pop", Kind::Alone, {"BUBBLE", "POP", "PLOP"}, Pop, 0.5},
        {"plinker", Kind::Alone, {"PLINKER", "PLINK"}, Plinker, 0.5},

        {"explosion",
         Kind::Action,
         {"EXPLOSION", "EXPLODE", "BOMB", "BOMBS", "METEOR", "BOOM", "NEWEXPLOSION"},
         Explosion,
         0.85},
        {"laser", Kind::Action, {"LASER", "BEAM", "RAY", "BLAST", "SHOT", "ARCANE", "DISRUPTION"}, Laser, 0.7},
        {"slash", Kind::Action, {"SLASH", "SLASHING", "SCRATCH", "CLAW", "CUT", "BLADE", "STING"}, Slash, 0.75},
        {"hit",
         Kind::Action,
         {"HIT", "DAMAGE", "PUNCH", "TACKLE", "SLAM", "SMASH", "STRIKE", "KICK", "BASH", "CRUSH", "CRUSHING", "BITE",
          "DRILL", "SPINNING", "ATTACK", "ASSAULT", "NORMAL"},
         Hit,
         0.85},
        {"whoosh", Kind::Action, {"MISS", "DODGE", "SWIFT", "WHOOSH", "EVADE", "SWEEP"}, Whoosh, 0.7},
        {"heal",
         Kind::Action,
         {"HEAL", "HEALING", "RECOVER", "CURE", "RESTORE", "HYMN", "BLESSING", "MANA"},
         Heal,
         0.6},
        {"sleep", Kind::Action, {"SLEEP", "LULLABY", "YAWN", "DREAM"}, Sleep, 0.55},
        {"buff",
         Kind::Action,
         {"UP", "BUFF", "CONCENTRATION", "FOCUS", "HARDEN", "BARRIER", "SHIELD", "CURL", "CHARGE", "EMPOWERING",
          "MEDITATE", "BOOST"},
         Buff,
         0.6},
        {"debuff",
         Kind::Action,
         {"DOWN", "DEBUFF", "DROP", "GLARE", "INTIMIDATE", "SCARED", "SNAKE", "LOCKDOWN", "CHOKE", "BIND", "BINDING",
          "CAGE", "CURSE", "CRY", "ROAR"},
         Debuff,
         0.6},

        {"poison", Kind::Element, {"POISON", "POISONED", "VENOM", "TOXIC", "CORRUPTED", "ACID"}, Poison, 0.6},
        {"fire",
         Kind::Element,
         {"FIRE", "FLAME", "BLAZE", "BURN", "EMBER", "HEAT", "STIGMA", "SOLAR", "FLARE"},
         Fire,
         0.7},
        {"ice", Kind::Element, {"ICE", "FROST", "CHILL", "CHILLING", "FREEZE", "SNOW", "BLIZZARD"}, Ice, 0.6},
        {"electric",
         Kind::Element,
         {"ELECTRIC", "THUNDER", "ZAP", "ZAPPING", "SHOCK", "BOLT", "EMP", "CIRCUIT", "FLUX", "NEGATRON", "STATIC",
          "ENERGY", "PULSE", "PARALYZE"},
         Electric,
         0.6},
        {"water",
         Kind::Element,
         {"WATER", "WATERS", "SPLASH", "WAVE", "SEA", "HYDRO", "HYDROSPHERE", "AQUA", "CURRENT"},
         Water,
         0.65},
        {"plant",
         Kind::Element,
         {"PLANT", "VINE", "THORN", "THORNS", "SEED", "SPORE", "SPORES", "ROOT", "ROOTS", "IVY", "LEAF", "BLOOMING"},
         Plant,
         0.6},
        {"wind",
         Kind::Element,
         {"WIND", "WINDS", "GUST", "STORM", "HOWLING", "TURBULENT", "TORNADO", "BREATH", "PELLET"},
         Wind,
         0.6},
        {"rock",
         Kind::Element,
         {"ROCK", "BOULDER", "STONE", "GRANITE", "SEISMIC", "MINERAL", "SAND", "PETRIFY", "QUAKE", "EARTH"},
         Rock,
         0.8},
    };
    return families;
}

// Cuts the alternative at its spaces and looks each piece up. The words may stand anywhere in the
// name and in any order, so "SUCCESS_CAPTURE" fits "CAPTURE SUCCESS" as well. An empty alternative
// would fit every name, so none may be put in the table.
bool Holds(const std::set<std::string>& words, const std::string& alternative) {
    std::size_t from = 0;
    while (from < alternative.size()) {
        // Without a further space, find gives npos; the minimum turns that into the end of the
        // text, and `from` then passes it and ends the loop.
        const std::size_t space = std::min(alternative.find(' ', from), alternative.size());
        if (!words.contains(alternative.substr(from, space - from))) {
            return false;
        }
        from = space + 1;
    }
    return true;
}

// One fitting alternative is enough, so their order within a row has no effect.
bool Matches(const Family& family, const std::set<std::string>& words) {
    return std::any_of(family.words.begin(), family.words.end(),
                       [&words](const std::string& alternative) { return Holds(words, alternative); });
}

// The last number in the name, 0 when it has none.
int LastNumber(const std::vector<std::string>& words) {
    for (auto word = words.rbegin(); word != words.rend(); ++word) {
        // Words never returns an empty word, so front() is valid. It also splits where digits meet
        // letters, so a word that begins with a digit holds digits only.
        if (std::isdigit(static_cast<unsigned char>(word->front()))) {
            // Six digits at most keep stoi within the range of int: "12345678" is read as 123456
            // and does not throw. Leading zeros do no harm, "02" gives 2.
            return std::stoi(word->substr(0, 6));
        }
    }
    return 0;
}

} // namespace

// Splits at anything that is not a letter or digit, where a capital follows a small letter, and
// where letters meet digits: "FireBall2_hit" gives FIRE, BALL, 2 and HIT. A run of capitals stays
// whole, so "EMPBlast" becomes the single word EMPBLAST.
std::vector<std::string> EffectRecipes::Words(const std::string& name) {
    std::vector<std::string> words;
    std::string word;
    // Skips an empty word, so separators in a row, or at either end, add nothing.
    auto flush = [&] {
        if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    };
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The cast is needed for the character functions below, whose behaviour is undefined for a
        // negative char.
        const auto c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c)) {
            flush();
            continue;
        }
        // Looks at the name itself, not at `word`, so the original case is still there to compare.
        // At the start it is 0, which satisfies neither test below.
        const auto previous = i > 0 ? static_cast<unsigned char>(name[i - 1]) : 0;
        const bool caseStep = std::isupper(c) && std::islower(previous);
        // The digit tests return any non-zero value for true, so both are negated to make them
        // comparable.
        const bool digitStep = previous && std::isalnum(previous) && !std::isdigit(c) != !std::isdigit(previous);
        if (caseStep || digitStep) {
            flush();
        }
        word.push_back(static_cast<char>(std::toupper(c)));
    }
    // The last word has no separator after it and would be lost without this.
    flush();
    return words;
}

// Builds the recipe for one clip; no name is refused, not even an empty one.
EffectRecipe EffectRecipes::ForName(const std::string& name) {
    const std::vector<std::string> list = Words(name);
    // The set serves the look-ups and forgets order and repeats; the list is kept because
    // LastNumber needs the order.
    const std::set<std::string> words(list.begin(), list.end());
    // The hash is taken from the name as given, not from its words, so two names with the same
    // words can still differ in pitch and detail.
    Variation variation(LayerShapes::Hash(name), LastNumber(list));
    // Null means that no family of the kind has matched yet.
    const Family* action = nullptr;
    const Family* element = nullptr;
    for (const Family& family : Families()) {
        if (!Matches(family, words)) {
            continue;
        }
        if (family.kind == Kind::Alone) {
            // Ends the search, even if an action or element was noted before: "FireBall" holds
            // FIRE but becomes a plain "ball".
            return {family.name, family.build(variation), family.volume};
        }
        // The reference picks which of the two pointers to fill. Only an empty one is filled, so
        // the earlier row wins: a name with both EXPLOSION and HIT gets the explosion.
        const Family*& slot = family.kind == Kind::Action ? action : element;
        if (!slot) {
            slot = &family;
        }
    }
    if (!action && !element) {
        return {"blip", Blip(variation), 0.5};
    }
    if (!action || !element) {
        // Exactly one of the two is set here, so the dereference cannot meet a null pointer.
        const Family& only = action ? *action : *element;
        return {only.name, only.build(variation), only.volume};
    }
    // The action's strike over the element's colour, each a little softer so the mix keeps its peak.
    EffectRecipe recipe{std::string(action->name) + "+" + element->name, action->build(variation),
                        std::max(action->volume, element->volume)};
    // The element is built after the action, from the same Variation, so both share one pitch
    // factor. The action builders draw no numbers at present; a draw added to one would move the
    // drops of each element mixed with it.
    for (SynthLayer layer : element->build(variation)) {
        // Changes a copy of the layer. For a name with HIT and FIRE the recipe is "hit+fire" at
        // volume 0.85, and the rumble of the fire goes from 0.6 to 0.42.
        layer.volume *= 0.7;
        recipe.layers.push_back(layer);
    }
    return recipe;
}

} // namespace artgen
