// Synthesises a tone and writes it as a 16-bit mono WAV file.
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <string>

namespace artgen {

class ToneWriter {
public:
    // Throws std::runtime_error when the file cannot be written.
    static void Write(const ToneEntry& tone, const std::string& file);
};

} // namespace artgen
