/*
 * Registers a builder under each scenery template name. A builder adds its emitter to the object
 * it is given and fetches the pictures at that moment, not at registration. Registration must
 * therefore come before the first instantiation by name.
 */
#include "overworld/scenery/SceneryTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "overworld/scenery/VelkOcean.h"
#include "overworld/scenery/particles/ParticleEmitters.h"
#include "services/cache/VelkCache.h"

#include <string>

namespace {

ParticlePicture Particle(const std::string& name) {
    return VelkCache::GetPictureSprite("Particles/" + name);
}

// The member pointer tells which sprite field to fill and also fixes the emitter type. The builder
// keeps `name` as a bare pointer, so pass a string literal or something else that outlives the
// registration.
template <class Emitter> void RegisterEmitter(const char* path, ParticlePicture Emitter::*picture, const char* name) {
    engine::Templates::Register(
        path, [picture, name](engine::GameObject& root) { root.AddComponent<Emitter>()->*picture = Particle(name); });
}

} // namespace

void SceneryTemplates::Register() {
    RegisterEmitter("PREFABS/MapSnow", &MapSnow::snowballSprite, "Snowflake");
    RegisterEmitter("PREFABS/RisingFlames", &RisingFlames::snowballSprite, "Ember");
    RegisterEmitter("PREFABS/StormParticles", &StormParticles::dropSprite, "StormDrop");
    RegisterEmitter("PREFABS/WardenParticles", &WardenParticles::particleSprite, "WardenSpark");
    engine::Templates::Register("LEAVES-GENERATOR", [](engine::GameObject& root) {
        auto* leaves = root.AddComponent<LeavesGenerator>();
        leaves->leaf1Sprite = Particle("Leaf1");
        leaves->leaf2Sprite = Particle("Leaf2");
        leaves->leaf3Sprite = Particle("Leaf3");
        leaves->leaf4Sprite = Particle("Leaf4");
    });
    engine::Templates::Register("LEAVES-GENERATOR-INTENSE", [](engine::GameObject& root) {
        auto* leaves = root.AddComponent<LeavesGeneratorIntense>();
        // This emitter takes its leaves as a list, where the one above has four separate fields.
        for (const char* leaf : {"Leaf1", "Leaf2", "Leaf3", "Leaf4"}) {
            leaves->leaves.push_back(Particle(leaf));
        }
    });
    VelkOcean::Register();
}
