// Writes an original piece for a track name: the name picks the family's mood (Mood) and, within it,
// the key, mode, metre, tempo, instruments, chord progressions and melodies. The loop is a chain of
// four-bar phrases (a statement, its answer, a contrasting pair, sometimes a lighter middle pair, and a
// last phrase that leads back to the first), with melody, counter-melody, accompaniment, bass and drums.
// The same name always gives the same piece.
#pragma once

#include "tools/music/Score.h"

#include <string>

namespace music {

class Composer {
public:
    // The loop of track `name`, and when `withIntro` is set an opening of two or four bars that leads
    // into it. `seconds` above 0 fixes the loop's length (a fanfare's stated length); otherwise the loop
    // lasts the family's minimum or more, within 30 to 90 seconds.
    static Score Compose(const std::string& name, bool withIntro, double seconds = 0.0);
};

} // namespace music
