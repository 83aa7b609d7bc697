// Writes a tone as a 16-bit mono WAV file: a plain tone (its notes or frequency, sine or square) or,
// when it has synthesiser layers, the effect they make.
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <string>
#include <vector>

namespace artgen {

class ToneWriter {
public:
    // Throws std::runtime_error when the file cannot be written.
    static void Write(const ToneEntry& tone, const std::string& file);
    // The samples, from -1 to 1, that Write stores.
    static std::vector<float> Samples(const ToneEntry& tone);
};

} // namespace artgen
