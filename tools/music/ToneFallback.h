// The plain tones the music falls back to on a machine without the synthesiser or its sound font: a
// short loop of eight notes of its own per track (square waves for battles), openings shorter and rising.
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <string>

namespace music {

class ToneFallback {
public:
    // The tone of track `name` at resource `path`, `seconds` long.
    static artgen::ToneEntry Tone(const std::string& name, const std::string& path, double seconds, int rate);
};

} // namespace music
