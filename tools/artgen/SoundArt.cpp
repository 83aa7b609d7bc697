#include "tools/artgen/SoundArt.h"

#include "tools/artgen/LayerShapes.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

// Semitone steps of a major and a minor scale.
constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11, 12};
constexpr int kMinor[] = {0, 2, 3, 5, 7, 8, 10, 12};

double Pitch(double root, int semitones) {
    return root * std::pow(2.0, semitones / 12.0);
}

} // namespace

void SoundArt::ExpandMusic(const nlohmann::json& section, std::vector<ToneEntry>& out) {
    const std::string folder = section.at("folder").get<std::string>();
    const double seconds = section.value("seconds", 4.0);
    const double introSeconds = section.value("introSeconds", 2.0);
    const int rate = section.value("rate", 11025);
    for (const auto& name : section.at("tracks").get<std::vector<std::string>>()) {
        const std::uint32_t hash = LayerShapes::Hash(name);
        const bool intro = name.ends_with("-INTRO");
        const int* scale = (hash & 1) ? kMinor : kMajor;
        const double root = 196.0 * std::pow(2.0, (hash >> 1) % 7 / 12.0);
        ToneEntry tone;
        tone.path = folder + "/" + name;
        tone.seconds = intro ? introSeconds : seconds;
        tone.sampleRate = rate;
        tone.volume = 0.25;
        tone.wave = name.find("BATTLE") != std::string::npos ? "square" : "sine";
        for (int i = 0; i < 8; ++i) {
            // An intro climbs its scale; a loop walks it in an order of its own and ends on the root.
            const int step = intro ? i : (i == 7 ? 0 : static_cast<int>((hash >> (4 + 3 * i)) % 8));
            tone.notes.push_back(Pitch(root, scale[step]));
        }
        out.push_back(std::move(tone));
    }
}

void SoundArt::ExpandEffects(const nlohmann::json& section, std::vector<ToneEntry>& out) {
    const std::string folder = section.at("folder").get<std::string>();
    const int rate = section.value("rate", 11025);
    for (const auto& name : section.at("clips").get<std::vector<std::string>>()) {
        const std::uint32_t hash = LayerShapes::Hash(name);
        ToneEntry tone;
        tone.path = folder + "/" + name;
        tone.seconds = 0.1 + (hash % 6) * 0.05;
        tone.sampleRate = rate;
        tone.volume = 0.3;
        tone.wave = (hash >> 3) & 1 ? "square" : "sine";
        const double root = 400.0 + (hash >> 4) % 800;
        const int notes = 1 + static_cast<int>((hash >> 14) % 3);
        for (int i = 0; i < notes; ++i) {
            tone.notes.push_back(Pitch(root, ((hash >> (16 + 2 * i)) & 1) ? 4 * i : -3 * i));
        }
        out.push_back(std::move(tone));
    }
}

} // namespace artgen
