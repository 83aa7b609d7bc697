// The endless tween that carries one particle slot of an emitter: every loop is the life of one
// particle (its movement, fade, turn and flutter), and the loop's end is the particle's completion, where
// the emitter gives the same object and tween the next particle's life. So a steady population creates
// no object and no tween once its waves are out, and killing the tween's id freezes the particle where
// it stands, as killing a particle's own timeline would.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenChain.h"

namespace engine {
class GameObject;
class WidgetSprite;
} // namespace engine

class ParticleEmitter;

// One particle's life, drawn by its emitter.
struct ParticleLife {
    engine::Vector3 start;
    engine::Vector3 offset; // the movement, relative to the start
    float duration = 1;     // of the movement
    bool linear = false;
    bool fades = false;
    float fadeStart = 0;
    float fadeLength = 0; // 0: hidden at once at fadeStart
    float scale = 1;
    bool turns = false;
    float angle = 0; // the angle a turning particle reaches, in whole degrees
    bool flips = false;
    bool flipFirst = false; // mirrors in the first half of each flutter (else in the second)
    float flipTime = 0;     // seconds of each half
    // The completion: the end of the longer of the movement and the fade.
    float length = 1;
};

class ParticleTween final : public engine::TweenChain<ParticleTween, engine::Tween> {
public:
    ParticleTween(ParticleEmitter& emitter, engine::GameObject& particle, engine::WidgetSprite& widget);

    ParticleLife life;
    engine::GameObject& particle() const { return particle_; }
    engine::WidgetSprite& widget() const { return widget_; }

    // Shows the particle `t` seconds into its life.
    void Show(float t);

protected:
    float CycleLength() const override { return life.length; }
    void Begin() override {}
    void Play(float from, float to, bool fromInclusive) override { Show(to); }
    void ShowEnd() override { Show(life.length); }
    // The completion, before the next loop: the emitter starts the next particle in this slot, or stops it.
    void Rewind() override;

private:
    engine::Ref<ParticleEmitter> emitter_;
    // The tween targets the particle, so it never runs once the particle is gone.
    engine::GameObject& particle_;
    engine::WidgetSprite& widget_;
};
