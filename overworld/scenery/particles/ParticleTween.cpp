#include "overworld/scenery/particles/ParticleTween.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/widgets/WidgetSprite.h"
#include "overworld/scenery/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

ParticleTween::ParticleTween(ParticleEmitter& emitter, engine::GameObject& particle, engine::WidgetSprite& widget)
    : emitter_(&emitter), particle_(particle), widget_(widget) {}

void ParticleTween::Show(float t) {
    const ParticleLife& l = life;
    const float progress = l.duration > 0 ? std::min(t / l.duration, 1.0f) : 1.0f;
    const float moved = l.linear ? progress : engine::EaseProgress(engine::kDefaultEase, progress);
    engine::Transform& transform = particle_.transform();
    // Positions snap to whole pixels.
    transform.SetLocalPosition(
        {std::round(l.start.x + l.offset.x * moved), std::round(l.start.y + l.offset.y * moved), 0});
    if (l.fades) {
        float alpha = 1;
        if (t >= l.fadeStart) {
            const float faded = l.fadeLength > 0 ? std::min((t - l.fadeStart) / l.fadeLength, 1.0f) : 1.0f;
            alpha = 1 - engine::EaseProgress(engine::kDefaultEase, faded);
        }
        engine::Color color = widget_.color();
        color.a = alpha;
        widget_.SetColor(color);
    }
    if (l.turns) {
        // The short way round to the angle, landing on the angle as drawn.
        const float shortest = std::remainder(l.angle, 360.0f);
        transform.SetLocalRotationZ(progress >= 1 ? l.angle : shortest * moved);
    }
    if (l.flips && l.flipTime > 0) {
        // Each flutter restarts from the particle's scale: s to -s and back, or s held and then to -s.
        const float phase = std::fmod(t, 2 * l.flipTime);
        const bool firstHalf = phase < l.flipTime;
        const float eased =
            engine::EaseProgress(engine::kDefaultEase, (firstHalf ? phase : phase - l.flipTime) / l.flipTime);
        float x = l.scale;
        if (l.flipFirst) {
            x = firstHalf ? l.scale - 2 * l.scale * eased : -l.scale + 2 * l.scale * eased;
        } else if (!firstHalf) {
            x = l.scale - 2 * l.scale * eased;
        }
        transform.SetLocalScale({x, l.scale, 1});
    }
}

void ParticleTween::Rewind() {
    if (!emitter_ || !emitter_->Replace(*this)) {
        // Nothing takes the particle's place: it stays as its life ended.
        Kill();
    }
}
