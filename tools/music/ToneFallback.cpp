#include "tools/music/ToneFallback.h"

#include "tools/artgen/LayerShapes.h"

#include <cmath>

namespace music {

namespace {

// Semitone steps of a major and a minor scale.
constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11, 12};
constexpr int kMinor[] = {0, 2, 3, 5, 7, 8, 10, 12};

} // namespace

artgen::ToneEntry ToneFallback::Tone(const std::string& name, const std::string& path, double seconds, int rate) {
    const std::uint32_t hash = artgen::LayerShapes::Hash(name);
    const bool intro = name.ends_with("-INTRO");
    const int* scale = (hash & 1) ? kMinor : kMajor;
    const double root = 196.0 * std::pow(2.0, (hash >> 1) % 7 / 12.0);
    artgen::ToneEntry tone;
    tone.path = path;
    tone.seconds = seconds;
    tone.sampleRate = rate;
    tone.volume = 0.25;
    tone.wave = name.find("BATTLE") != std::string::npos ? "square" : "sine";
    for (int i = 0; i < 8; ++i) {
        // An intro climbs its scale; a loop walks it in an order of its own and ends on the root.
        const int step = intro ? i : (i == 7 ? 0 : static_cast<int>((hash >> (4 + 3 * i)) % 8));
        tone.notes.push_back(root * std::pow(2.0, scale[step] / 12.0));
    }
    return tone;
}

} // namespace music
