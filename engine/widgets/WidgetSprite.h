// A sprite widget: its sprite stretched over the widget's rectangle, tinted; a plain rectangle of its
// colour when it has no sprite. A fill amount below 1 shows only that fraction from the left edge (bars).
#pragma once

#include "engine/render/Sprite.h"
#include "engine/widgets/Widget.h"

#include <memory>

namespace engine {

class WidgetSprite : public Widget {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    float fillAmount() const { return fillAmount_; }
    // Held to 0..1; a value that is not a number reads as 0.
    void SetFillAmount(float amount);

    void Draw(Renderer& renderer, const Camera& camera, float alpha) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<WidgetSprite>(*this); }

private:
    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

} // namespace engine
