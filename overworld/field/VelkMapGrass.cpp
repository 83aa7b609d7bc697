/*
 * Advances each grass by the same frame time, read once before the loop.
 */
#include "engine/core/Time.h"
#include "overworld/VelkMap.h"
#include "overworld/field/VelkGrass.h"

void VelkMap::UpdateGrasses() {
    const float deltaTime = engine::Time::deltaTime();
    for (const auto& grass : grasses) {
        grass->Update(deltaTime);
    }
}
