/*
 * Collects frames from one of three sources in Start and then plays them on the sprite widget from
 * Update. The working flag links the two: it stays false without a widget or frames, and Update
 * then does nothing. Draw shows the current frame and fits the widget to its texture.
 */
#include "effects/animators/AnimatorX.h"

#include "effects/animators/FrameStepper.h"
#include "engine/core/Time.h"
#include "services/cache/ByteSprites.h"
#include "services/cache/SpriteDecoder.h"

void AnimatorX::Start() {
    uiSprite = GetComponent<engine::WidgetSprite>();
    if (!uiSprite) {
        return;
    }
    if (!byteFolderPath.empty()) {
        frames = ByteSprites::LoadSpritesFromFolder(byteFolderPath);
    } else if (!sprites.empty()) {
        frames = sprites;
    } else {
        for (const auto& bytes : byteFiles) {
            // The size comes from the checked PNG header; bytes that do not decode are left out.
            if (SpriteRef sprite =
                    bytes ? ByteSprites::SpriteFromBytes(SpriteDecoder::View(*bytes), {0.5f, 0.5f}) : nullptr) {
                frames.push_back(std::move(sprite));
            }
        }
    }
    working = !frames.empty();
    frameIndex = 0;
    Draw();
}

void AnimatorX::Draw() {
    if (!uiSprite || frameIndex < 0 || frameIndex >= static_cast<int>(frames.size())) {
        return;
    }
    const SpriteRef& frame = frames[static_cast<std::size_t>(frameIndex)];
    uiSprite->SetSprite(frame);
    // An empty entry in the list is still handed to the widget, which keeps its previous size.
    if (frame) {
        uiSprite->SetSize(frame->GetTexture()->Width(), frame->GetTexture()->Height());
    }
}

void AnimatorX::Update() {
    if (!working) {
        return;
    }
    // Storing the result means the default delay of 0 is raised and logged once, not at every
    // update.
    delay = FrameStepper::CheckedSpeed("AnimatorX", delay);
    timer += engine::Time::deltaTime();
    if (timer >= delay) {
        timer -= delay;
        FrameStepper::Step(frameIndex, forward, static_cast<int>(frames.size()), reversible);
        Draw();
    }
}
