/*
 * Redraws a bar when its progress changes. Start takes the full picture and its size once, and
 * Update cuts each new sprite from that picture, never from the last cut, so the bar can grow
 * again.
 */
#include "legacy/widgets/CroppedBar.h"

#include "engine/core/GameObject.h"

#include <algorithm>

template <class Bar, BarAxis kAxis> void CroppedBar<Bar, kAxis>::Start() {
    // -1 lies outside 0..100, so the first Update draws even a progress of 0.
    displayedProgress = -1;
    myRenderer = engine::Ref<engine::SpriteRenderer>(this->template GetComponent<engine::SpriteRenderer>());
    barSprite = myRenderer ? myRenderer->sprite() : nullptr;
    if (barSprite && barSprite->GetTexture()) {
        barMaxWidth = barSprite->GetTexture()->Width();
        barMaxHeight = barSprite->GetTexture()->Height();
    }
}

template <class Bar, BarAxis kAxis> void CroppedBar<Bar, kAxis>::Update() {
    progress = std::clamp(progress, 0, 100);
    if (progress == displayedProgress) {
        return;
    }
    displayedProgress = progress;
    if (!myRenderer || !barSprite) {
        return;
    }
    const float share = static_cast<float>(progress);
    const bool horizontal = kAxis == BarAxis::Horizontal;
    // With a texture 200 wide, a horizontal bar at progress 30 is cut to 200 / 100 * 30 = 60 wide,
    // at full height.
    const engine::Rect cut{
        0.0f, 0.0f, horizontal ? static_cast<float>(barMaxWidth) / 100.0f * share : static_cast<float>(barMaxWidth),
        horizontal ? static_cast<float>(barMaxHeight) : static_cast<float>(barMaxHeight) / 100.0f * share};
    // The pivot sits on the edge that must stay still; a centred one would shift the bar as it
    // shrinks.
    myRenderer->SetSprite(engine::Sprite::Create(
        barSprite->GetTexture(), cut, horizontal ? engine::Vector2{0.0f, 0.5f} : engine::Vector2{0.5f, 0.0f}));
}

// The template bodies are in this source file, so both bars must be instantiated here or other
// files would not link.
template class CroppedBar<HorizontalBar, BarAxis::Horizontal>;
template class CroppedBar<VerticalBar, BarAxis::Vertical>;
