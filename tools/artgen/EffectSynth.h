// The sound-effect synthesiser: mixes the layers of a tone (oscillators and filtered noise, each with an
// envelope, pitch sweep, arpeggio, vibrato and tremolo) into mono samples from -1 to 1.
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <vector>

namespace artgen {

class EffectSynth {
public:
    // `tone.seconds * tone.sampleRate` samples, peaking at `tone.volume` (silence stays silent). The
    // same tone always gives the same samples.
    static std::vector<float> Render(const ToneEntry& tone);
};

} // namespace artgen
