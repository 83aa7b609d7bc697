/*
 * Animates the backdrop from its first frame until it is destroyed. Awake puts it into its
 * starting look, covered and hugely enlarged, and Start records where the layers rest before
 * launching the fade, zoom, bobbing and light tweens. Update then does the work that tweens do
 * not: it releases a batch of fires about once a second and offsets the layers from their rest
 * positions by the accumulated gyroscope turn. References that are not set are skipped, so a
 * template lacking some parts still runs.
 */
#include "frontend/title/ChasmTitlescreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Gyroscope.h"
#include "engine/random/Random.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace {

// How far each parallax layer follows the gyroscope, in the order of `layers`.
constexpr float kParallax[ChasmTitlescreen::kLayerCount][2] = {
    {-2.6f, -0.7f},  {-3.5f, -1.0f},  {-5.5f, -1.3f},  {-8.0f, -1.7f},  {-9.0f, -2.0f},
    {-13.5f, -2.3f}, {-15.0f, -3.0f}, {-16.5f, -4.5f}, {-17.0f, -5.3f},
};
// Each bobbing rock: its first move and the seconds of each of its two moves.
constexpr float kBob[ChasmTitlescreen::kRockCount][2] = {
    {-20.0f, 3.2f}, {20.0f, 4.7f}, {-20.0f, 5.6f}, {20.0f, 3.3f}, {-20.0f, 5.5f},
};
// Copies made per batch under each parent, eight in all when both parents are set.
constexpr int kBottomFires = 2;
constexpr int kTopFires = 6;

} // namespace

void ChasmTitlescreen::Awake() {
    if (solidLayer) {
        solidLayer->gameObject().SetActive(true);
    }
    if (container) {
        // The enlarged start of the zoom; the sequence in Start brings the scale down to 1.
        container->transform().SetLocalScale({25.0f, 25.0f, 5.0f});
    }
}

void ChasmTitlescreen::Start() {
    if (solidLayer) {
        engine::ColorTweens::Alpha(*solidLayer, 0.0f, 1.0f)->SetId(kTween);
    }
    engine::Gyroscope::SetEnabled(true);
    for (int i = 0; i < kLayerCount; ++i) {
        if (layers[static_cast<std::size_t>(i)]) {
            // Taken before Update moves a layer. These positions are local to the container, so
            // its shift and scale below do not affect them.
            rest[static_cast<std::size_t>(i)] = layers[static_cast<std::size_t>(i)]->transform().localPosition();
        }
    }
    if (container) {
        engine::Transform& moving = container->transform();
        // The shift and the relative move cancel out: from x = 0 the container jumps to 10000 and
        // is back at 0 when the sequence ends, 0.1 + 1.3 = 1.4 seconds after its start.
        moving.SetLocalPosition(moving.localPosition() + engine::Vector3{10000.0f, 0.0f, 0.0f});
        auto zoom = engine::Tweens::NewSequence();
        zoom->SetId(kTween);
        zoom->Insert(0.1f, engine::TransformTweens::Scale(moving, 1.0f, 1.3f));
        zoom->Insert(0.1f, engine::TransformTweens::LocalMoveX(moving, -10000.0f, 1.3f)->SetRelative());
    }
    for (int i = 0; i < kRockCount; ++i) {
        if (engine::RectTransform* rock = crocks[static_cast<std::size_t>(i)].get()) {
            auto bob = engine::Tweens::NewSequence();
            bob->SetId(kTween);
            // The second move is the exact opposite of the first, so endless looping causes no
            // drift. The first rock goes 20 down and 20 up in 3.2 seconds each, a cycle of 6.4
            // seconds.
            bob->Append(engine::TransformTweens::LocalMoveY(rock->transform(), kBob[i][0], kBob[i][1])
                            ->SetRelative()
                            ->SetEase(engine::Ease::Linear));
            bob->Append(engine::TransformTweens::LocalMoveY(rock->transform(), -kBob[i][0], kBob[i][1])
                            ->SetRelative()
                            ->SetEase(engine::Ease::Linear));
            bob->SetLoops(engine::Tween::kEndless);
        }
    }
    if (light) {
        auto pulse = engine::Tweens::NewSequence();
        pulse->SetId(kTween);
        // Dims to 0.35, returns to full and rests: 1.1 + 0.9 + 0.8 gives a cycle of 2.8 seconds.
        pulse->Append(engine::ColorTweens::Alpha(*light, 0.35f, 1.1f));
        pulse->Append(engine::ColorTweens::Alpha(*light, 1.0f, 0.9f));
        pulse->AppendInterval(0.8f);
        pulse->SetLoops(engine::Tween::kEndless);
    }
}

void ChasmTitlescreen::Update() {
    fireTimer += engine::Time::deltaTime();
    if (fireTimer >= 1.0f) {
        // Starting again from zero drops the excess, so one very long frame releases one batch and
        // not several.
        fireTimer = 0.0f;
        if (botFire) {
            SpawnFires(*botFire, kBottomFires);
        }
        if (topFire) {
            SpawnFires(*topFire, kTopFires);
        }
    }

    const engine::Vector3 rate = engine::Gyroscope::rotationRate();
    // The turn adds up from frame to frame and is held within 20 either way. At 20 the first layer
    // is shifted by 20 * -2.6 = -52 and the last by -340.
    movement = std::clamp(movement + 0.5f * rate.y, -20.0f, 20.0f);
    yMovement += 0.5f * rate.x;
    // The lower bound puts the value back to -33, a little inside the -33.5 it tests.
    if (yMovement < -33.5f) {
        yMovement = -33.0f;
    } else if (yMovement > 14.0f) {
        yMovement = 14.0f;
    }
    for (int i = 0; i < kLayerCount; ++i) {
        if (engine::RectTransform* layer = layers[static_cast<std::size_t>(i)].get()) {
            const engine::Vector3& at = rest[static_cast<std::size_t>(i)];
            // Computed from the rest position and not the current one, so the offsets do not pile
            // up; z keeps its present value.
            layer->transform().SetLocalPosition({at.x + movement * kParallax[i][0], at.y + yMovement * kParallax[i][1],
                                                 layer->transform().localPosition().z});
        }
    }
}

void ChasmTitlescreen::SpawnFires(engine::RectTransform& parent, int count) {
    engine::GameObject* original = fireTemplate.get();
    if (!original) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject* fire = engine::GameObject::Instantiate(*original, &parent.transform());
        const float scale = engine::Random::Range(0.3f, 0.7f);
        fire->transform().SetLocalScale({scale, scale, scale});
        const int x = engine::Random::Range(-700, 300);
        // Starts at the template's height of -700 with a random x, set while the copy is still
        // inactive so that it does not show at the template's position.
        fire->transform().SetLocalPosition({static_cast<float>(x), -700.0f, 0.0f});
        fire->SetActive(true);
        const int dx = engine::Random::Range(300, 2000);
        const int dy = engine::Random::Range(1300, 2200);
        const float seconds = engine::Random::Range(2.5f, 6.0f);
        // The callback holds a Ref and not the raw pointer, because the copy may be gone, for
        // example with its parent, before the tween completes.
        const engine::Ref<engine::GameObject> spawned(fire);
        // The target is a distance, not a place: a fire at (-700, -700) given (300, 1300) ends at
        // (-400, 600).
        engine::TransformTweens::LocalMove(fire->transform(), {static_cast<float>(dx), static_cast<float>(dy), 0.0f},
                                           seconds)
            ->SetRelative()
            ->SetId(kTween)
            ->OnComplete([spawned] {
                if (engine::GameObject* done = spawned.get()) {
                    engine::GameObject::Destroy(done);
                }
            });
    }
}

void ChasmTitlescreen::OnDestroy() {
    // The bobbing and pulse sequences loop endlessly and would not end by themselves, so they have
    // to be stopped here.
    engine::Tweens::Kill(kTween);
}
