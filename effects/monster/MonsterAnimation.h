// Animates one monster picture: an idle loop, a one-shot attack and hit that fall back to idle, a held
// death frame that fades out, and timed effects layered over them (hurt blink, sideways seismic shake,
// widening spin, hit lock holding the first hit frame, and delayed forms of the shake, spin and lock).
// Draws on the object's sprite renderer, or else on its sprite widget. It never destroys its object.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/WidgetSprite.h"

#include <memory>
#include <vector>

class MonsterAnimation : public engine::Behaviour<MonsterAnimation> {
public:
    enum class Status { Idle = 0, Attack = 1, Hit = 2, Dying = 3 };
    using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

    // The owner's frame lists, only read here; the first hit frame is also the death and hit-lock frame.
    std::shared_ptr<SpriteList> idleSprites = std::make_shared<SpriteList>();
    std::shared_ptr<SpriteList> attackSprites = std::make_shared<SpriteList>();
    std::shared_ptr<SpriteList> hitSprites = std::make_shared<SpriteList>();
    // Seconds each frame stays (the per-species speed table gives them).
    float idleDelay = 0.045f;
    float attackDelay = 0.045f;
    float hitDelay = 0.55f;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::WidgetSprite> widgetSprite;
    int animIndex = 0;
    // Negative while a hit lock holds.
    float animTimer = 0.0f;
    float hurtTimer = 0.0f;
    float hurtCounter = 0.0f;
    bool visible = true;
    float delayBeforeHitLock = 0.0f;
    float durationForHitLock = 0.0f;
    float seismicTimer = 0.0f;
    float seismicMoved = 0.0f;
    bool seismicRight = true;
    float delayBeforeSeismic = 0.0f;
    float durationForSeismic = 0.0f;
    float spinningTimer = 0.0f;
    float delayBeforeSpinning = 0.0f;
    float durationForSpinning = 0.0f;
    // Starting idle, attack or hit keeps the picture's current alpha.
    bool lockOpacity = false;
    bool playing = false;
    Status status = Status::Idle;
    // Cap on the frame timer's step: below 60 frames per second the frames slow down.
    float deltaLimit = 1.0f / 60.0f;

    void PerformIdleAnimation();
    void PerformAttackAnimation();
    // Also starts a 1 s blink.
    void PerformHitAnimation();
    // Holds the first hit frame for `duration` seconds more than a hit frame stays.
    void LockOnHit(float duration);
    void PerformDeathAnimation();
    // Nothing in the game calls this.
    void PerformSeismic(float duration);
    // Delays of 0 or less never fire.
    void DelayedSeismic(float delay, float duration);
    void DelayedLockOnHit(float delay, float duration);
    // Nothing in the game calls these two.
    void PerformSpinning(float duration);
    void DelaySpinning(float delay, float duration);
    // Shows the frame that the status and animIndex select.
    void Refresh();

    void Start() override;
    void LateUpdate() override;

private:
    void Begin(Status next, bool keepAlpha);
    const SpriteList* ListOf(Status which) const;
    float DelayOf(Status which) const;
    void ShowSprite(const std::shared_ptr<engine::Sprite>& sprite);
    engine::Color DisplayColor() const;
    void SetDisplayColor(engine::Color color);
    void SetDisplayAlpha(float alpha);
    void StepFrames(float dt);
    void StepBlink(float dt);
    void StepSeismic(float dt);
    void StepSpin(float dt);
};
