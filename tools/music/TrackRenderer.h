// Renders a score with FluidSynth and a General MIDI sound font into a clean loop and its opening.
// Every render uses a synthesiser of its own, so the result depends on nothing but the score (the same
// score always gives the same samples, whichever thread renders it and whatever it rendered before).
#pragma once

#include "tools/music/Score.h"
#include "tools/music/StereoAudio.h"

#include <string>
#include <utility>
#include <vector>

namespace music {

struct TrackClips {
    StereoAudio loop;
    StereoAudio intro; // empty when the score has no opening
};

class TrackRenderer {
public:
    static constexpr int kRate = 44100;
    // Raise when the clips change for the same score (the render cache keeps them by this and the score).
    static constexpr int kVersion = 3;

    explicit TrackRenderer(std::string soundFont) : soundFont_(std::move(soundFont)) {}

    // Throws std::runtime_error when the synthesiser or the sound font cannot be loaded.
    TrackClips Render(const Score& score) const;
    // What the clips depend on besides the score: settings, library versions, the sound font's path
    // and size.
    std::string Identity() const;

    // Quiets FluidSynth's own warnings; call once before rendering.
    static void QuietLibraryLog();

private:
    // Notes (each list with the tick it starts at) played from `fromTick` for `frames` frames.
    StereoAudio Play(const Score& score, const std::vector<std::pair<const std::vector<Note>*, int>>& parts,
                     int fromTick, std::size_t frames) const;

    std::string soundFont_;
};

} // namespace music
