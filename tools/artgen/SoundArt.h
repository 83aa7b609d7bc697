// Generated sounds: a short looping tune for every music track name and a short tone for every sound
// effect name, each one's notes a fixed function of its name. Intro tracks ("-INTRO") are shorter and rise.
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace artgen {

class SoundArt {
public:
    // `section`: "folder", "tracks", and the optional "seconds", "introSeconds" and "rate".
    static void ExpandMusic(const nlohmann::json& section, std::vector<ToneEntry>& out);
    // `section`: "folder", "clips", and the optional "rate".
    static void ExpandEffects(const nlohmann::json& section, std::vector<ToneEntry>& out);
};

} // namespace artgen
