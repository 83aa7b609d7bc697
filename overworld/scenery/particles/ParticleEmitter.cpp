/*
 * Spawns weather particles in waves and gives each slot a new random life whenever the last one
 * ends. Start sends the waves, directly or through a sequence; Wave calls Spawn, which creates the
 * object and its tween, and BeginLife draws the values. Replace later runs BeginLife again on the
 * same slot, so count rises in Spawn and is left alone by Replace.
 */
#include "overworld/scenery/particles/ParticleEmitter.h"

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetSprite.h"
#include "overworld/map/MapLog.h"
#include "overworld/scenery/particles/ParticleTween.h"
#include "platform/ByEdition.h"

#include <algorithm>

namespace {

constexpr int kParticleDepth = 100;

int Draw(ParticleRecipe::Whole range) {
    // The whole-number Range leaves out its upper bound, hence the + 1: a range of 3 to 5 calls
    // Range(3, 6). Equal bounds use up no random number.
    return range.low == range.high ? range.low : engine::Random::Range(range.low, range.high + 1);
}

float Draw(ParticleRecipe::Real range) {
    return range.low == range.high ? range.low : engine::Random::Range(range.low, range.high);
}

} // namespace

void ParticleEmitter::Start() {
    // Must be set before any wave, since Wave loops up to this number.
    waveSize_ = ByEdition(recipe_.desktopWave, recipe_.wave);
    if (!HasPictures()) {
        MapWarning(gameObject().name() + " has no particle picture; it stays empty");
        return;
    }
    if (!recipe_.startSequence) {
        Wave();
        return;
    }
    // The start sequence belongs to the emitter: a wave still pending when the emitter goes never comes.
    auto start = engine::Tweens::NewSequence();
    start->SetTarget(gameObject());
    if (recipe_.startSequenceId) {
        start->SetId(recipe_.startSequenceId);
    }
    engine::Ref<ParticleEmitter> self(this);
    for (int wave = 0; wave < recipe_.waves; ++wave) {
        if (wave > 0) {
            start->AppendInterval(recipe_.waveGap);
        }
        // The first wave has no interval before it: three waves with a gap of 2 come at 0, 2 and 4
        // seconds.
        start->AppendCallback([self] {
            if (self) {
                self->Wave();
            }
        });
    }
    if (recipe_.waveGap > 0) {
        // Keeps the sequence alive for one more gap after the last wave, so the example lasts 6
        // seconds.
        start->AppendInterval(recipe_.waveGap);
    }
}

void ParticleEmitter::OnDestroy() {
    stopSpawning = true;
}

bool ParticleEmitter::Spawning() const {
    // Destruction can be pending before OnDestroy has set the flag, so both are checked.
    return !stopSpawning && !gameObject().IsBeingDestroyed();
}

void ParticleEmitter::Wave() {
    for (int i = 0; i < waveSize_; ++i) {
        Spawn();
    }
}

void ParticleEmitter::Spawn() {
    // A cap of 0 means no limit. With a cap of 20 and waves of 15, the second wave adds only 5.
    if (!Spawning() || (recipe_.cap > 0 && count >= recipe_.cap)) {
        return;
    }
    ++count;
    engine::GameObject* object = engine::GameObject::Create("Particle", &transform());
    auto* widget = object->AddComponent<engine::WidgetSprite>();
    widget->SetDepth(kParticleDepth);
    auto particle = std::make_shared<ParticleTween>(*this, *object, *widget);
    // The tween is endless because it serves one life after another; its target is the particle,
    // not the emitter.
    particle->SetLoops(engine::Tween::kEndless)->SetTarget(*object);
    if (recipe_.particleId) {
        particle->SetId(recipe_.particleId);
    }
    // The life has to be in place before the tween is played. First particles use their own area,
    // replacements the respawn area.
    BeginLife(*particle, recipe_.firstX, recipe_.firstY);
    engine::Tweens::Play(particle);
}

bool ParticleEmitter::Replace(ParticleTween& particle) {
    if (!Spawning()) {
        return false;
    }
    BeginLife(particle, recipe_.respawnX, recipe_.respawnY);
    return true;
}

void ParticleEmitter::BeginLife(ParticleTween& particle, ParticleRecipe::Whole areaX, ParticleRecipe::Whole areaY) {
    // Draws in a fixed order, so a seed gives the same weather.
    ParticleLife life;
    life.start = {static_cast<float>(Draw(areaX)), static_cast<float>(Draw(areaY)), 0};
    // The picture is drawn between place and scale; moving or adding a draw changes every later
    // value for the same seed.
    const std::shared_ptr<engine::Sprite> picture = PickPicture();
    life.scale = Draw(recipe_.scale);
    life.offset = recipe_.movesByDisplacement
                      ? Displacement()
                      : engine::Vector3{static_cast<float>(Draw(recipe_.dx)), static_cast<float>(Draw(recipe_.dy)), 0};
    life.duration = Draw(recipe_.duration);
    life.linear = recipe_.linear;
    life.length = life.duration;
    switch (recipe_.fade) {
    case ParticleRecipe::Fade::None:
        break;
    case ParticleRecipe::Fade::Timed:
        life.fades = true;
        life.fadeStart = Draw(recipe_.fadeStart);
        life.fadeLength = Draw(recipe_.fadeLength);
        // A late fade may outlast the movement: a duration of 3 with a fade from 2.5 lasting 1
        // gives a length of 3.5.
        life.length = std::max(life.duration, life.fadeStart + life.fadeLength);
        break;
    case ParticleRecipe::Fade::WithMovement:
        life.fades = true;
        // The fade takes exactly as long as the movement, so the length needs no change.
        life.fadeLength = life.duration;
        break;
    }
    if (recipe_.turns) {
        life.turns = true;
        life.angle = static_cast<float>(engine::Random::Range(-360, 360));
    }
    if (recipe_.flips) {
        life.flips = true;
        life.flipFirst = engine::Random::Range(0, 2) == 1;
        life.flipTime = engine::Random::Range(0.1f, 0.4f);
    }
    // The whole life is replaced, so no fade, turn or flip of the slot's previous particle carries
    // over.
    particle.life = life;

    engine::WidgetSprite& widget = particle.widget();
    widget.SetSprite(picture);
    if (picture) {
        widget.SetSize(static_cast<int>(picture->Size().x), static_cast<int>(picture->Size().y));
    }
    // A reused slot may still be faded or turned from its last life; colour, scale and rotation
    // are therefore set anew.
    widget.SetColor(engine::Color::White());
    engine::Transform& transform = particle.particle().transform();
    transform.SetLocalScale({life.scale, life.scale, 1});
    transform.SetLocalRotationZ(0);
    // Shows the new start at once, so the slot is not seen where its last particle ended.
    particle.Show(0);
}
