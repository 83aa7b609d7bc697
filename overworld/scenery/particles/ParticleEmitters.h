// The seven weather emitters, each a ParticleEmitter with its recipe and the pictures its template gives
// it: falling snow, rising embers, the storm's slanting drops, the wardens' sparks, blown leaves in two
// strengths, and the free-standing snowfall that no map instantiates.
#pragma once

#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "overworld/scenery/particles/ParticleEmitter.h"

#include <array>
#include <memory>
#include <vector>

using ParticlePicture = std::shared_ptr<engine::Sprite>;

// An emitter of one picture.
template <ParticleRecipe::Kind K> class SinglePictureEmitter : public ParticleEmitter {
protected:
    explicit SinglePictureEmitter(const ParticlePicture& picture) : ParticleEmitter(K), picture_(&picture) {}
    bool HasPictures() const override { return *picture_ != nullptr; }
    ParticlePicture PickPicture() override { return *picture_; }

private:
    // The derived emitter's picture field.
    const ParticlePicture* picture_;
};

class MapSnow final : public SinglePictureEmitter<ParticleRecipe::Kind::MapSnow> {
public:
    MapSnow() : SinglePictureEmitter(snowballSprite) {}
    ParticlePicture snowballSprite;
};

class RisingFlames final : public SinglePictureEmitter<ParticleRecipe::Kind::RisingFlames> {
public:
    RisingFlames() : SinglePictureEmitter(snowballSprite) {}
    ParticlePicture snowballSprite;
};

class StormParticles final : public SinglePictureEmitter<ParticleRecipe::Kind::StormParticles> {
public:
    StormParticles() : SinglePictureEmitter(dropSprite) {}
    ParticlePicture dropSprite;
    // Each drop's movement.
    engine::Vector3 displacement{-1200, -1200, 0};

protected:
    engine::Vector3 Displacement() const override { return displacement; }
};

class WardenParticles final : public SinglePictureEmitter<ParticleRecipe::Kind::WardenParticles> {
public:
    WardenParticles() : SinglePictureEmitter(particleSprite) {}
    ParticlePicture particleSprite;
};

class Snowy final : public SinglePictureEmitter<ParticleRecipe::Kind::Snowy> {
public:
    Snowy() : SinglePictureEmitter(snowballSprite) {}
    ParticlePicture snowballSprite;
};

// Leaves of four pictures, one chosen at random for each leaf.
class LeavesGenerator final : public ParticleEmitter {
public:
    LeavesGenerator() : ParticleEmitter(ParticleRecipe::Kind::LeavesGenerator) {}
    ParticlePicture leaf1Sprite, leaf2Sprite, leaf3Sprite, leaf4Sprite;
    // The four pictures, gathered when the emitter starts.
    std::array<ParticlePicture, 4> lol;
    void Start() override;

protected:
    bool HasPictures() const override;
    ParticlePicture PickPicture() override;
};

class LeavesGeneratorIntense final : public ParticleEmitter {
public:
    LeavesGeneratorIntense() : ParticleEmitter(ParticleRecipe::Kind::LeavesGeneratorIntense) {}
    // The first four are used.
    std::vector<ParticlePicture> leaves;

protected:
    bool HasPictures() const override;
    ParticlePicture PickPicture() override;
};
