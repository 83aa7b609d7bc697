// The map's calls into its scenery: preset decoration, the liquid layer, the cruise ocean, the warden,
// leaves and fog emitters, the clouds and the staged openings of a few maps.
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetSprite.h"
#include "overworld/VelkMap.h"
#include "overworld/scenery/MapOpenings.h"
#include "overworld/scenery/VelkClouds.h"
#include "overworld/scenery/VelkFog.h"
#include "overworld/scenery/VelkLiquidLayer.h"
#include "overworld/scenery/presets/PresetDecorations.h"
#include "overworld/tables/Liquids.h"

namespace {

// A template under the map's top layer at its centre, scale 1.
engine::GameObject* UnderTopLayer(VelkMap& map, const char* path) {
    return engine::Templates::Instantiate(path, map.mapTopSprite ? &map.mapTopSprite->transform() : nullptr);
}

// The field is emptied at once, so a spawn that tests it can make a replacement in the same frame,
// even while the old object's destruction is still pending.
void DestroyAndForget(engine::Ref<engine::GameObject>& field) {
    if (field) {
        engine::GameObject::Destroy(field.get());
    }
    field = engine::Ref<engine::GameObject>();
}

} // namespace

void VelkMap::LoadPresetGFX(int mapID) {
    PresetDecorations::Load(*this, mapID);
}

void VelkMap::LoadLiquidLayer() {
    // Enlarges the 1344 x 768 grid to about 1478 x 845 by scaling the parent of the tiles, so
    // tiles built later are covered too.
    if (IsRunningIPhoneX && liquidLayer) {
        liquidLayer->transform().SetLocalScale({1.1f, 1.1f, 1.1f});
    }
    if (!liquidLayer) {
        return;
    }
    const std::string liquid = Liquids::Get(mapID);
    // An empty name means that the map has no liquid. Otherwise Load decides whether the layer
    // runs on or is rebuilt.
    if (liquid.empty()) {
        liquidLayer->Clear();
    } else {
        liquidLayer->Load(liquid);
    }
}

void VelkMap::SpawnCruiseOcean() {
    // The template is the one VelkOcean::Register adds, so that registration must come first.
    cruiseshipOcean = engine::Ref<engine::GameObject>(
        engine::Templates::Instantiate("CruiseOcean", bottomSprite ? &bottomSprite->transform() : nullptr));
}

void VelkMap::SpawnWardenParticles() {
    // The old emitter goes first, so a repeated call starts the sparks afresh instead of doubling
    // them.
    DestroyAndForget(mapWardenParticlesEmitter);
    mapWardenParticlesEmitter = engine::Ref<engine::GameObject>(UnderTopLayer(*this, "PREFABS/WardenParticles"));
}

void VelkMap::StopWardenParticles() {
    DestroyAndForget(mapWardenParticlesEmitter);
    // The tweens are killed by their id, even when no emitter is held.
    engine::Tweens::Kill("warden_particles");
}

void VelkMap::spawnLeavesGenerator() {
    if (!leavesGenerator) {
        leavesGenerator = engine::Ref<engine::GameObject>(UnderTopLayer(*this, "LEAVES-GENERATOR"));
    }
}

void VelkMap::spawnLeavesGeneratorIntense() {
    // Both strengths share one field: while light leaves blow, a call for intense ones does
    // nothing until KillLeavesGenerator has run.
    if (!leavesGenerator) {
        leavesGenerator = engine::Ref<engine::GameObject>(UnderTopLayer(*this, "LEAVES-GENERATOR-INTENSE"));
    }
}

void VelkMap::KillLeavesGenerator() {
    DestroyAndForget(leavesGenerator);
    engine::Tweens::Kill("leaves_generator");
}

void VelkMap::LoadClouds() {
    if (!cloudManager) {
        return;
    }
    if (VelkClouds::IsCloudMap(mapID)) {
        // Each load of a cloud map puts the clouds back at their starting places, even when the
        // map before had clouds too.
        cloudManager->Restart();
    } else {
        cloudManager->Clear();
    }
}

void VelkMap::ShowDarkFogLayer() {
    // An existing layer is kept as it is, so two copies of the fog never lie over each other; the
    // map is checked only before creation.
    if (darkFogLayer || !VelkFog::Covers(mapID)) {
        return;
    }
    engine::GameObject* fog =
        engine::GameObject::Create("DarkFogLayer", mapTopSprite ? &mapTopSprite->transform() : nullptr);
    fog->AddComponent<VelkFog>();
    darkFogLayer = engine::Ref<engine::GameObject>(fog);
}

void VelkMap::RunMapOpening(int id) {
    MapOpenings::Run(*this, id);
}
