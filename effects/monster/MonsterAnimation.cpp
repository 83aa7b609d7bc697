/*
 * Idle, attack, hit, death and the hit lock all start through Begin, which resets the frame clock
 * and sets the status. LateUpdate then advances the frames and layers the blink, shake and spin on
 * top, each driven by its own timer that rests at 0 or below. Attack and hit run out into idle,
 * and idle restarts itself, while dying holds one frame and fades. Delayed shakes and spins are
 * counted down just before their own step, so they take effect in the frame in which they fire.
 */
#include "effects/monster/MonsterAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace {

constexpr float kBlinkSeconds = 1.0f;
constexpr float kBlinkToggle = 0.05f;
constexpr float kDeathFadePerFrame = 0.05f;
// One move per frame of 45 with a turn at 65 gives offsets of 45, 90, 45, 0, -45, -90, -45 and so
// on: the turn comes after the move that crosses 65.
constexpr float kSeismicStep = 45.0f;
constexpr float kSeismicTurn = 65.0f;
constexpr float kSpinStretchPerFrame = 0.08f;

// Counts a pending request down; true in the step it fires.
bool CountDown(float& delay, float dt) {
    // At 0 or below nothing is pending; firing leaves the delay at 0, so a request fires once.
    if (delay <= 0.0f) {
        return false;
    }
    delay -= dt;
    if (delay <= 0.0f) {
        delay = 0.0f;
        return true;
    }
    return false;
}

} // namespace

void MonsterAnimation::Start() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    widgetSprite = GetComponent<engine::WidgetSprite>();
}

// May return null, because the list pointers are public and an owner can empty them; callers test
// for it.
const MonsterAnimation::SpriteList* MonsterAnimation::ListOf(Status which) const {
    switch (which) {
    case Status::Attack:
        return attackSprites.get();
    case Status::Hit:
    case Status::Dying:
        return hitSprites.get();
    case Status::Idle:
        break;
    }
    return idleSprites.get();
}

// Dying would get the idle delay, but StepFrames returns before asking for it.
float MonsterAnimation::DelayOf(Status which) const {
    return which == Status::Hit ? hitDelay : which == Status::Attack ? attackDelay : idleDelay;
}

engine::Color MonsterAnimation::DisplayColor() const {
    if (spriteRenderer) {
        return spriteRenderer->color();
    }
    return widgetSprite ? widgetSprite->color() : engine::Color::White();
}

void MonsterAnimation::SetDisplayColor(engine::Color color) {
    if (spriteRenderer) {
        spriteRenderer->SetColor(color);
    } else if (widgetSprite) {
        widgetSprite->SetColor(color);
    }
}

void MonsterAnimation::SetDisplayAlpha(float alpha) {
    engine::Color color = DisplayColor();
    color.a = alpha;
    SetDisplayColor(color);
}

void MonsterAnimation::ShowSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (spriteRenderer) {
        spriteRenderer->SetSprite(sprite);
    } else if (widgetSprite) {
        widgetSprite->SetSprite(sprite);
    }
}

void MonsterAnimation::Begin(Status next, bool keepAlpha) {
    // Called before Start by owners that set up the picture in the same frame.
    if (!spriteRenderer && !widgetSprite) {
        Start();
    }
    animIndex = 0;
    animTimer = 0.0f;
    playing = true;
    status = next;
    // The tint goes back to white; with keepAlpha only the current alpha survives.
    SetDisplayColor({1.0f, 1.0f, 1.0f, keepAlpha ? DisplayColor().a : 1.0f});
    Refresh();
}

void MonsterAnimation::PerformIdleAnimation() {
    Begin(Status::Idle, lockOpacity);
}

void MonsterAnimation::PerformAttackAnimation() {
    Begin(Status::Attack, lockOpacity);
}

void MonsterAnimation::PerformHitAnimation() {
    Begin(Status::Hit, lockOpacity);
    hurtTimer = kBlinkSeconds;
    // Each toggle flips visible, so starting from true makes the first toggle hide the picture.
    visible = true;
}

void MonsterAnimation::LockOnHit(float duration) {
    Begin(Status::Hit, false);
    // Starting the clock below zero stretches the first hit frame: with a duration of 2 and a
    // hitDelay of 0.55 it climbs from -2 to 0.55, about 2.55 s at 60 frames per second or faster.
    // This has to follow Begin, which zeroes the timer.
    animTimer = -duration;
}

void MonsterAnimation::PerformDeathAnimation() {
    // Alpha restarts at 1 even under lockOpacity, so the fade begins opaque.
    Begin(Status::Dying, false);
}

void MonsterAnimation::PerformSeismic(float duration) {
    seismicTimer = duration;
}

void MonsterAnimation::DelayedSeismic(float delay, float duration) {
    // A new request overwrites one that is still pending; nothing is queued.
    delayBeforeSeismic = delay;
    durationForSeismic = duration;
}

void MonsterAnimation::DelayedLockOnHit(float delay, float duration) {
    delayBeforeHitLock = delay;
    durationForHitLock = duration;
}

void MonsterAnimation::PerformSpinning(float duration) {
    spinningTimer = duration;
}

void MonsterAnimation::DelaySpinning(float delay, float duration) {
    delayBeforeSpinning = delay;
    durationForSpinning = duration;
}

void MonsterAnimation::Refresh() {
    const SpriteList* list = ListOf(status);
    // An index past the end, or an empty list, clears the picture instead of reading outside the
    // list.
    const std::size_t at = status == Status::Dying ? 0 : static_cast<std::size_t>(std::max(animIndex, 0));
    ShowSprite(list && at < list->size() ? (*list)[at] : nullptr);
}

void MonsterAnimation::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    if (playing) {
        StepFrames(dt);
    }
    StepBlink(dt);
    // A lock that fires here comes after StepFrames, so its clock starts running in the next
    // frame.
    if (CountDown(delayBeforeHitLock, dt)) {
        LockOnHit(durationForHitLock);
    }
    if (CountDown(delayBeforeSeismic, dt)) {
        seismicTimer = durationForSeismic;
    }
    StepSeismic(dt);
    if (CountDown(delayBeforeSpinning, dt)) {
        spinningTimer = durationForSpinning;
    }
    StepSpin(dt);
}

void MonsterAnimation::StepFrames(float dt) {
    if (status == Status::Dying) {
        // Counted in frames, not seconds: 20 frames from opaque to gone.
        const engine::Color color = DisplayColor();
        if (color.a > 0.0f) {
            SetDisplayAlpha(color.a - kDeathFadePerFrame);
        }
        return;
    }
    animTimer += std::min(dt, deltaLimit);
    if (animTimer >= DelayOf(status)) {
        ++animIndex;
        // Time beyond the delay is dropped, and at most one frame passes per call. At 60 frames
        // per second a delay of 0.045 takes three steps (0.05 s).
        animTimer = 0.0f;
        const SpriteList* list = ListOf(status);
        if (list && animIndex < static_cast<int>(list->size())) {
            Refresh();
        } else {
            // This is also how idle loops: running past its last frame begins idle again at frame
            // 0.
            PerformIdleAnimation();
        }
    }
}

void MonsterAnimation::StepBlink(float dt) {
    if (hurtTimer <= 0.0f) {
        return;
    }
    hurtTimer -= dt;
    hurtCounter += dt;
    if (hurtCounter >= kBlinkToggle) {
        hurtCounter = 0.0f;
        visible = !visible;
        // Both ways of ending force the picture visible, so the blink cannot stop on its hidden
        // half.
        if (hurtTimer <= 0.0f) {
            hurtTimer = 0.0f;
            visible = true;
        }
        SetDisplayAlpha(visible ? 1.0f : 0.0f);
    } else if (hurtTimer <= 0.0f) {
        hurtTimer = 0.0f;
        visible = true;
        SetDisplayAlpha(1.0f);
    }
}

void MonsterAnimation::StepSeismic(float dt) {
    if (seismicTimer <= 0.0f) {
        return;
    }
    seismicTimer -= dt;
    engine::Vector3 position = transform().localPosition();
    if (seismicTimer <= 0.0f) {
        // Back to where the shake found the picture.
        seismicTimer = 0.0f;
        // Only the offset added by the shake is taken away, so movement made by other code in the
        // meantime is kept.
        position.x -= seismicMoved;
        seismicMoved = 0.0f;
    } else if (seismicRight) {
        if (seismicMoved < kSeismicTurn) {
            seismicMoved += kSeismicStep;
            position.x += kSeismicStep;
        }
    } else if (seismicMoved > -kSeismicTurn) {
        seismicMoved -= kSeismicStep;
        position.x -= kSeismicStep;
    }
    if (seismicMoved >= kSeismicTurn || seismicMoved <= -kSeismicTurn) {
        seismicRight = !seismicRight;
    }
    transform().SetLocalPosition(position);
}

void MonsterAnimation::StepSpin(float dt) {
    if (spinningTimer <= 0.0f) {
        return;
    }
    spinningTimer -= dt;
    if (spinningTimer <= 0.0f) {
        // The spin ends at a scale of 1 on every axis, not at the scale it began with.
        transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        return;
    }
    engine::Vector3 scale = transform().localScale();
    // Added once per frame and not per second: 30 frames widen x by 2.4.
    scale.x += kSpinStretchPerFrame;
    transform().SetLocalScale(scale);
}
