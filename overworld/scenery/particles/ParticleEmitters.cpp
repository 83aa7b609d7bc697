/*
 * Supplies the two leaf emitters with their picture check and an even random choice among four
 * leaves.
 */
#include "overworld/scenery/particles/ParticleEmitters.h"

#include "engine/random/Random.h"

#include <algorithm>

void LeavesGenerator::Start() {
    // Gathered before the base Start, which asks HasPictures and may spawn the first wave
    // immediately.
    lol = {leaf1Sprite, leaf2Sprite, leaf3Sprite, leaf4Sprite};
    ParticleEmitter::Start();
}

bool LeavesGenerator::HasPictures() const {
    return std::all_of(lol.begin(), lol.end(), [](const ParticlePicture& leaf) { return leaf != nullptr; });
}

ParticlePicture LeavesGenerator::PickPicture() {
    return lol[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(lol.size())))];
}

bool LeavesGeneratorIntense::HasPictures() const {
    // The size is tested first so that begin() + 4 stays within the list.
    return leaves.size() >= 4 &&
           std::all_of(leaves.begin(), leaves.begin() + 4, [](const ParticlePicture& leaf) { return leaf != nullptr; });
}

ParticlePicture LeavesGeneratorIntense::PickPicture() {
    return leaves[static_cast<std::size_t>(engine::Random::Range(0, 4))];
}
