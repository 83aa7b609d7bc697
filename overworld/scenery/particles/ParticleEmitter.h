// Base of the weather emitters: started when its object first runs, it sends out its waves and then
// keeps its population steady, every finished particle replaced by a new one at a fresh random place.
// Particle slots are reused (see ParticleTween); what the player sees is one particle ending and another
// starting. The seven kinds differ only in their ParticleRecipe and their pictures (ParticleEmitters.h).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "overworld/scenery/particles/ParticleRecipe.h"

#include <memory>

class ParticleTween;

class ParticleEmitter : public engine::Component {
public:
    // Live particles.
    int count = 0;
    // Set when the emitter is destroyed: nothing spawns any more. Its particles' tweens end with the
    // particles, which go with it; tweens of other emitters, such as the one replacing it while its
    // destruction is still pending, are left alone.
    bool stopSpawning = false;

    const ParticleRecipe& recipe() const { return recipe_; }

    void Start() override;
    void OnDestroy() override;

    // The completion of a particle: gives its slot the next particle's life; false when nothing takes its
    // place.
    bool Replace(ParticleTween& particle);

protected:
    explicit ParticleEmitter(ParticleRecipe::Kind kind) : recipe_(ParticleRecipe::Of(kind)) {}

    // Whether the template gave the emitter its pictures; without them it stays empty.
    virtual bool HasPictures() const = 0;
    // The picture of a new particle.
    virtual std::shared_ptr<engine::Sprite> PickPicture() = 0;
    // The movement of an emitter that moves every particle the same way.
    virtual engine::Vector3 Displacement() const { return {}; }

private:
    void Wave();
    void Spawn();
    // Draws a life starting in the area given and shows its start.
    void BeginLife(ParticleTween& particle, ParticleRecipe::Whole areaX, ParticleRecipe::Whole areaY);
    bool Spawning() const;

    const ParticleRecipe& recipe_;
    int waveSize_ = 0;
};
