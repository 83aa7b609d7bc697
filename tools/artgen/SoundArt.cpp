/*
 * Turns each clip name into a tone entry whose layers and volume come from a recipe and whose seed
 * is a hash of the name, so a clip keeps its seed wherever it stands in the list.
 */
#include "tools/artgen/SoundArt.h"

#include "tools/artgen/EffectRecipes.h"
#include "tools/artgen/LayerShapes.h"

#include <algorithm>
#include <string>

namespace artgen {

void SoundArt::ExpandEffects(const nlohmann::json& section, std::vector<ToneEntry>& out) {
    const std::string folder = section.at("folder").get<std::string>();
    const int rate = section.value("rate", 22050);
    for (const auto& name : section.at("clips").get<std::vector<std::string>>()) {
        EffectRecipe recipe = EffectRecipes::ForName(name);
        ToneEntry tone;
        tone.path = folder + "/" + name;
        tone.sampleRate = rate;
        tone.volume = recipe.volume;
        tone.seed = LayerShapes::Hash(name);
        tone.seconds = 0.0;
        // The clip lasts until its latest layer ends: layers over 0 to 0.1 and 0.05 to 0.25 give
        // 0.25 seconds. This must run before the layers are moved away.
        for (const SynthLayer& layer : recipe.layers) {
            tone.seconds = std::max(tone.seconds, layer.start + layer.length);
        }
        tone.layers = std::move(recipe.layers);
        out.push_back(std::move(tone));
    }
}

} // namespace artgen
