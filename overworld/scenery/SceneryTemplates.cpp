#include "overworld/scenery/SceneryTemplates.h"

#include "engine/core/Templates.h"

void SceneryTemplates::Register() {
    // Each emitter is an empty object until its particles are built.
    for (const char* path :
         {"PREFABS/MapSnow", "PREFABS/RisingFlames", "PREFABS/StormParticles", "PREFABS/WardenParticles",
          "LEAVES-GENERATOR", "LEAVES-GENERATOR-INTENSE", "CruiseOcean"}) {
        engine::Templates::Register(path, [](engine::GameObject&) {});
    }
}
