/*
 * Plays a fixed timeline over the objects the template supplies. Awake moves the two halves away
 * and hides the joined picture, and Start brings them back, swaps them for it, zooms and fades to
 * black. Start's slides are relative, so they rely on Awake having displaced the halves first.
 */
#include "battle/VelcWildTransition.h"

#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using engine::TransformTweens;
using engine::Vector3;

namespace {
// A top half laid out at (100, 50) waits at (-3100, -1950); adding the same offset later returns
// it exactly to its layout place.
constexpr Vector3 kOffscreen{3200, 2000, 0};
} // namespace

void VelcWildTransition::Awake() {
    if (top) {
        top->transform().SetLocalPosition(top->transform().localPosition() - kOffscreen);
    }
    if (bottom) {
        bottom->transform().SetLocalPosition(bottom->transform().localPosition() + kOffscreen);
    }
    if (solidLayer) {
        solidLayer->SetColor({1, 1, 1, 0});
    }
    if (full) {
        full->SetActive(false);
    }
}

void VelcWildTransition::Start() {
    auto timeline = engine::Tweens::NewSequence();
    timeline->SetTarget(*this, &gameObject());
    timeline->InsertCallback(0.0f, [this] {
        if (top) {
            TransformTweens::LocalMove(top->transform(), kOffscreen, 0.4f, true)->SetRelative();
        }
        if (bottom) {
            TransformTweens::LocalMove(bottom->transform(), kOffscreen * -1.0f, 0.4f, true)->SetRelative();
        }
    });
    timeline->InsertCallback(0.4f, [this] {
        if (full) {
            full->SetActive(true);
        }
        if (top) {
            top->SetActive(false);
        }
        if (bottom) {
            bottom->SetActive(false);
        }
    });
    timeline->InsertCallback(1.0f, [this] {
        if (container) {
            TransformTweens::Scale(container->transform(), 55.0f, 0.6f);
            TransformTweens::LocalMoveX(container->transform(), -500.0f, 0.6f)->SetRelative();
        }
        if (solidLayer) {
            // Turns the transparent white from Awake into transparent black, so the later fade
            // only has to raise alpha.
            solidLayer->SetColor({0, 0, 0, 0});
        }
    });
    timeline->InsertCallback(1.6f, [this] {
        if (solidLayer) {
            engine::ColorTweens::Alpha(*solidLayer, 1.0f, 0.25f);
        }
    });
    // The fade ends at 1.85 s, so the black layer stays up until the object goes at 5 s.
    engine::GameObject::Destroy(&gameObject(), kLifetime);
}
