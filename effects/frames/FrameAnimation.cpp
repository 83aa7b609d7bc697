/*
 * Load resolves the folder name, takes the shared frame list, prepares the drawing components and
 * shows the first frame. Update then moves index by one whenever timer reaches speed, until the
 * passes in times are used up. The object is destroyed when noMoreFrames is set and lifeTimer has
 * run out, whichever comes later. reverse has to be set before Load, because Load picks the
 * starting index from it.
 */
#include "effects/frames/FrameAnimation.h"

#include "effects/animators/FrameStepper.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "platform/Edition.h"

#include <cmath>

namespace {

// Every `word` in `name` gains "-hd", unless the name already holds "<word>-HD" (names are upper case here).
void AddHdSuffix(std::string& name, const std::string& word) {
    if (name.find(word + "-HD") != std::string::npos) {
        return;
    }
    // The search resumes past the word and the three characters just inserted, so no occurrence is
    // suffixed twice: "SPRITES/ROCK" becomes "SPRITES-hd/ROCK".
    for (std::size_t at = name.find(word); at != std::string::npos; at = name.find(word, at + word.size() + 3)) {
        name.insert(at + word.size(), "-hd");
    }
}

} // namespace

std::string FrameAnimation::ResolveName(const std::string& name) {
    // Upper-casing comes first, so that the folder words match below and the added "-hd" stays
    // lower case.
    std::string resolved = engine::Utf8::Trim(engine::Utf8::ToUpper(name));
    if (Edition::IsDesktop()) {
        AddHdSuffix(resolved, "ANIMATIONS");
        AddHdSuffix(resolved, "SPRITES");
    }
    return resolved;
}

void FrameAnimation::Load(const std::string& name, int depth, float lifeTimer_, float px, float py) {
    lifeTimer = lifeTimer_;
    const std::string resolved = ResolveName(name);
    sprites = VelkCache::GetFrameAnimationSprites(resolved, 0, px, py);
    // Without frames a reversed player gets -1 here, which Show ignores.
    index = reverse ? FrameCount() - 1 : 0;
    timer = 0.0f;
    if (FrameCount() == 0) {
        engine::Log::Warning("[FrameAnimation] No frames for " + resolved + "; nothing is shown");
        noMoreFrames = true;
    }
    // Has to come before the depth and pivot settings, which go to the components found here.
    FindDrawingComponents();
    if (spriteRenderer) {
        spriteRenderer->SetSortingOrder(depth);
    }
    if (uiSprite) {
        uiSprite->SetDepth(depth);
        uiSprite->SetPivot({px, py});
    }
    // A canvas image places its picture by its rectangle's pivot, not the sprite's.
    if (canvasImage) {
        if (auto* rect = canvasImage->GetComponent<engine::RectTransform>()) {
            rect->SetPivot({px, py});
        }
    }
    const float s = GetScaleForFrameAnimation(resolved);
    transform().SetLocalScale({s, s, s});
    Show(index);
}

float FrameAnimation::GetScaleForFrameAnimation(const std::string& name) {
    const std::string path = "FRAMEANIMATIONS/" + engine::Utf8::Trim(engine::Utf8::ToUpper(name)) + "/SCALE";
    const auto text = engine::Resources::Text(path);
    if (!text) {
        return 1.0f;
    }
    float scale = 1.0f;
    // Text that parses to infinity or NaN is refused too, since the value goes straight into the
    // object's scale.
    if (!engine::NumberText::ParseFloat(*text, scale) || !std::isfinite(scale)) {
        engine::Log::Warning("[FrameAnimation] " + path + " is not a number; scale 1 is used");
        return 1.0f;
    }
    return scale;
}

void FrameAnimation::SetSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (canvasImage) {
        canvasImage->SetSprite(sprite);
        // The native size comes from the sprite, so it is taken after each change of sprite;
        // frames may differ in size.
        canvasImage->SetNativeSize();
    }
    if (spriteRenderer) {
        spriteRenderer->SetSprite(sprite);
    }
    if (uiSprite) {
        uiSprite->SetSprite(sprite);
    }
}

void FrameAnimation::ClearCache() {
    // The cache drops its frames first, so that they can count as unused in the release that
    // follows.
    VelkCache::ClearFrameAnimationCache();
    engine::Resources::ReleaseUnused();
}

void FrameAnimation::FindDrawingComponents() {
    canvasImage = GetComponent<engine::Image>();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    uiSprite = GetComponent<engine::WidgetSprite>();
}

void FrameAnimation::Show(int frame) {
    if (frame >= 0 && frame < FrameCount()) {
        SetSprite((*sprites)[static_cast<std::size_t>(frame)]);
    }
}

void FrameAnimation::Update() {
    // Done at the first Update and not in Load, so that a speed assigned after Load, as
    // AnimationEngine does, is checked too.
    if (!checked_) {
        checked_ = true;
        speed = FrameStepper::CheckedSpeed("FrameAnimation", speed);
    }
    const float step = engine::Time::deltaTime();
    timer += step;
    lifeTimer -= step;
    // Without frames the player counts as finished from Load on.
    if (timer >= speed && FrameCount() > 0) {
        // One frame per engine frame at most: a long frame slows the animation instead of skipping.
        timer -= speed;
        index += reverse ? -1 : 1;
        const int count = FrameCount();
        // With 10 frames, a framesLimit of 4 gives 4, while -1, 0 or 12 gives 10.
        const int limit = framesLimit >= 1 && framesLimit <= count ? framesLimit : count;
        const bool inPass = reverse ? index >= 0 : index < limit;
        if (inPass) {
            Show(index);
        } else {
            // The pass has ended; the next one starts without drawing in this step.
            noMoreFrames = true;
            // With times at 2, the end of the first pass leaves 1 and starts again; the end of the
            // second leaves 0, and noMoreFrames stays set.
            --times;
            if (times > 0) {
                noMoreFrames = false;
                index = reverse ? limit - 1 : 0;
            }
        }
    }
    if (noMoreFrames && lifeTimer <= 0.0f) {
        engine::GameObject::Destroy(&gameObject());
    }
}
