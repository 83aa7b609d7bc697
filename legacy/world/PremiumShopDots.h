// A row of page dots for a paged screen, one per page, the current one highlighted.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetSprite.h"

#include <memory>
#include <vector>

// Nothing in the game adds this component.
class PremiumShopDots : public engine::Behaviour<PremiumShopDots> {
public:
    static constexpr float kSpacing = 30.0f;

    std::shared_ptr<engine::Sprite> unselectedDotSprite, selectedDotSprite;
    std::vector<engine::Ref<engine::WidgetSprite>> dots;

    // Replaces the dots with `amount` new ones and shifts the row left by half their spread, from where it
    // stands (a row loaded again shifts again).
    void Load(int amount);
    // Highlights dot `index`; an index outside the row highlights none.
    void Select(int index);
    void UnselectAll();
};
