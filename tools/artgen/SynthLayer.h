// One voice of a synthesised sound effect: an oscillator or a filtered noise source with its own start,
// length, envelope, pitch sweep and arpeggio. An effect is the sum of its layers.
#pragma once

#include <string>
#include <vector>

namespace artgen {

struct SynthLayer {
    // "sine", "triangle", "square", "saw", "noise" (white noise through a band filter at `frequency`),
    // "rumble" (noise through a low-pass filter at `frequency`) or "crackle" (sparse clicks through the
    // band filter, `density` clicks a second).
    std::string wave = "sine";
    double start = 0.0;       // seconds from the start of the effect
    double length = 0.1;      // seconds, release included
    double attack = 0.002;    // seconds of linear rise
    double decay = 0.0;       // time constant in seconds of the exponential fall after the attack; 0 holds
    double release = 0.01;    // seconds of linear fall at the end
    double frequency = 440;   // Hz at the start (the filter's centre for noise kinds)
    double frequencyEnd = 0;  // Hz reached at the end by an exponential sweep; 0 holds the frequency
    std::vector<int> steps{}; // semitone offsets played in turn, each for an equal share of the length
    double vibratoRate = 0;   // Hz
    double vibratoDepth = 0;  // semitones
    double tremoloRate = 0;   // Hz
    double tremoloDepth = 0;  // 0 to 1
    double resonance = 2.0;   // quality factor of the noise kinds' filter
    double density = 60.0;    // "crackle" only
    double duty = 0.5;        // "square" only: the share of each period spent high
    double volume = 0.5;      // peak level of this layer, 0 to 1
};

} // namespace artgen
