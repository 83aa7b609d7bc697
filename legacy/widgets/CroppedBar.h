// A progress bar drawn by cropping its own sprite: the owner writes `progress` (held to 0..100) and the
// bar cuts a new sprite from the same texture on the next frame that the value differs from the one drawn.
// HorizontalBar shrinks towards its left end, VerticalBar towards its bottom.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>

enum class BarAxis { Horizontal, Vertical };

template <class Bar, BarAxis kAxis> class CroppedBar : public engine::Behaviour<Bar> {
public:
    int progress = 0;
    std::shared_ptr<engine::Sprite> barSprite;
    int displayedProgress = -1;
    int barMaxWidth = 0;
    int barMaxHeight = 0;
    engine::Ref<engine::SpriteRenderer> myRenderer;

    void Start() override;
    void Update() override;
};

class HorizontalBar : public CroppedBar<HorizontalBar, BarAxis::Horizontal> {};
class VerticalBar : public CroppedBar<VerticalBar, BarAxis::Vertical> {};
