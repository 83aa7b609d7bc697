// Turns rendered audio into clips that loop cleanly. A loop is cut from the second of two rendered
// passes, so reverb and long notes ring into its start as they do when it repeats; its last frames are
// blended into the audio that preceded its first frame, so its end runs on into its start. An opening
// is blended the same way, so that it runs on into the loop.
#pragma once

#include "tools/music/StereoAudio.h"

#include <utility>

namespace music {

class LoopCutter {
public:
    static constexpr double kBlendSeconds = 0.03;
    static constexpr double kLongestLead = 0.08;
    static constexpr double kWindowSeconds = 0.010; // what the level on either side of a cut is read over
    static constexpr double kClearSeconds = 0.012;  // a cut keeps this far from a note's start
    static constexpr double kPeak = 0.89;           // 1 dB below full scale

    // Replaces the last kBlendSeconds of `clip` by a linear blend into `before`, the audio that precedes
    // the loop's first frame (at least as long as the blend; its last frame is the one just before).
    static void BlendInto(StereoAudio& clip, const StereoAudio& before);
    // Scales the loop (and the opening by the same factor) to `loudness` dB RMS over the loop, less when
    // that would lift a peak of either above kPeak.
    static void Normalise(StereoAudio& loop, StereoAudio* intro, double loudness);
    // RMS level of both channels over frames [from, from + count).
    static double Level(const StereoAudio& audio, std::size_t from, std::size_t count);
    // How far before the bar line a loop may be cut, in seconds, given the time before the bar line in
    // which no note starts: kClearSeconds clear of the last note and of the bar line, at most
    // kLongestLead (half the quiet time when that is too short).
    static std::pair<double, double> LeadRange(double quietSeconds);
    // The frame from `earliest` to `latest` where the level before and after differs least, so that a
    // loop cut there neither swells nor dips at its join.
    static std::size_t SteadiestCut(const StereoAudio& audio, std::size_t earliest, std::size_t latest);
};

} // namespace music
