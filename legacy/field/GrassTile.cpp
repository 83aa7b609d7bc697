/*
 * Runs a grass cell on two independent timers in UpdateRestore: one cycles the shared shake
 * frames, the other waits after StepOn, plays a springy scale sequence and then calls
 * RestoreStepped. Load has to run after obj and widgetSprite are set, because it shows the upright
 * sprite and records the resting position that StepOn and RestoreStepped put the object back to.
 */
#include "legacy/field/GrassTile.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "legacy/state/Core.h"

std::vector<GrassTile::SpriteRef>& GrassTile::shakingFrames() {
    static std::vector<SpriteRef> frames;
    return frames;
}

GrassTile::GrassTile() {
    // While the shared list is empty, as after a folder that yielded no sprites, each new tile
    // tries the load again and keeps a null normalSprite.
    if (shakingFrames().empty()) {
        shakingFrames() = Core::LoadSpritesFromFolder(kShakeFolder);
    }
    normalSprite = shakingFrames().empty() ? nullptr : shakingFrames().front();
}

void GrassTile::ShowSprite(const SpriteRef& sprite) {
    if (!widgetSprite) {
        return;
    }
    widgetSprite->SetSprite(sprite);
    if (sprite) {
        widgetSprite->SetSize(sprite->GetTexture()->Width(), sprite->GetTexture()->Height());
    }
}

void GrassTile::Load() {
    ShowSprite(normalSprite);
    if (obj) {
        originalLocalPosition = obj->transform().localPosition();
    }
}

void GrassTile::startShaking() {
    shakeIndex = 0;
    shakeTimer = 0.0f;
    shaking = true;
    if (!shakingFrames().empty()) {
        ShowSprite(shakingFrames().front());
    }
}

void GrassTile::stopShaking() {
    shaking = false;
    shakeIndex = 0;
    shakeTimer = 0.0f;
    ShowSprite(normalSprite);
}

void GrassTile::StepOn() {
    // Stepping again while flattened or springing back changes nothing, so it does not extend the
    // wait.
    if (isStepped) {
        return;
    }
    isStepped = true;
    if (obj) {
        engine::TransformTweens::Scale(obj->transform(), {0.9f, 0.85f, 1.0f}, 0.06f);
        obj->transform().SetLocalScale({0.9f, 0.7f, 1.0f});
        obj->transform().SetLocalPosition(originalLocalPosition);
    }
    steppedTimer = 0.0f;
    restoring = false;
    ShowSprite(crushedSprite);
}

void GrassTile::UpdateRestore(float deltaTime) {
    if (shaking && !shakingFrames().empty()) {
        shakeTimer += deltaTime;
        if (shakeTimer >= kShakeTimerLimit) {
            shakeTimer -= kShakeTimerLimit;
            shakeIndex = (shakeIndex + 1) % static_cast<int>(shakingFrames().size());
            ShowSprite(shakingFrames()[static_cast<std::size_t>(shakeIndex)]);
        }
    }
    if (restoring) {
        restoreTimer += deltaTime;
        // kSpringBackFor matches the length of the three tweens queued below, 0.08 + 0.08 + 0.06 =
        // 0.22 seconds. Changing one without the other would cut the bounce short or leave a pause
        // before the tile resets.
        if (restoreTimer >= kSpringBackFor) {
            restoreTimer = 0.0f;
            RestoreStepped();
        }
    } else if (isStepped) {
        steppedTimer += deltaTime;
        if (steppedTimer >= kSpringBackAfter) {
            restoreTimer = 0.0f;
            restoring = true;
            if (obj) {
                auto sequence = engine::Tweens::NewSequence();
                sequence->Append(engine::TransformTweens::Scale(obj->transform(), {0.5f, 1.3f, 1.0f}, 0.08f));
                sequence->Append(engine::TransformTweens::Scale(obj->transform(), {1.18f, 0.75f, 1.0f}, 0.08f));
                sequence->Append(engine::TransformTweens::Scale(obj->transform(), {1.0f, 1.1f, 1.0f}, 0.06f));
            }
        }
    }
}

void GrassTile::RestoreStepped() {
    steppedTimer = 0.0f;
    isStepped = false;
    restoring = false;
    if (obj) {
        obj->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        obj->transform().SetLocalPosition(originalLocalPosition);
    }
    ShowSprite(normalSprite);
}
