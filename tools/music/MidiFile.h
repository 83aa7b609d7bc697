// Standard MIDI files (format 0, one track) of a score's loop or opening: tempo, metre, the instruments'
// programs, volume, pan and reverb, then the notes. A note that would sound past the section's end is
// cut there.
#pragma once

#include "tools/music/Score.h"

#include <string>

namespace music {

class MidiFile {
public:
    // The file's bytes for the opening (`intro`) or the loop.
    static std::string Write(const Score& score, bool intro);
};

} // namespace music
