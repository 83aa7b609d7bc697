/*
 * Hands each family section of a manifest to the art or sound class that expands it, which
 * receives the picture or tone list of the one ArtManifest to add to. Absent sections are skipped,
 * so a manifest may hold any subset.
 */
#include "tools/artgen/MediaManifest.h"

#include "tools/artgen/CharacterArt.h"
#include "tools/artgen/EffectFrameArt.h"
#include "tools/artgen/MonsterArt.h"
#include "tools/artgen/OverworldArt.h"
#include "tools/artgen/PrizeBoxArt.h"
#include "tools/artgen/SceneryArt.h"
#include "tools/artgen/SequenceArt.h"
#include "tools/artgen/SoundArt.h"

namespace artgen {

void MediaManifest::Expand(const nlohmann::json& doc, const std::filesystem::path& folder, ArtManifest& out) {
    // The monsters also get the manifest's folder, because their species list is a separate file.
    if (doc.contains("monsters")) {
        MonsterArt::Expand(doc.at("monsters"), folder, out.pictures);
    }
    if (doc.contains("characters")) {
        CharacterArt::Expand(doc.at("characters"), out.pictures);
    }
    if (doc.contains("overworld")) {
        OverworldArt::Expand(doc.at("overworld"), out.pictures);
    }
    if (doc.contains("scenery")) {
        SceneryArt::Expand(doc.at("scenery"), out.pictures);
    }
    if (doc.contains("prizeBoxes")) {
        PrizeBoxArt::Expand(doc.at("prizeBoxes"), out.pictures);
    }
    if (doc.contains("effectFrames")) {
        EffectFrameArt::Expand(doc.at("effectFrames"), out.pictures);
    }
    // Unlike the other sections, this one is an array whose entries are expanded one by one.
    for (const auto& entry : doc.value("sequences", nlohmann::json::array())) {
        SequenceArt::Expand(entry, out.pictures);
    }
    if (doc.contains("effects")) {
        SoundArt::ExpandEffects(doc.at("effects"), out.tones);
    }
}

} // namespace artgen
