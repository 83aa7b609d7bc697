// A sprite widget: its sprite stretched over the widget's rectangle, tinted; a plain rectangle of its
// colour when it has no sprite.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/widgets/Widget.h"

#include <memory>

namespace engine {

class WidgetSprite : public Widget {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    void Draw(Renderer& renderer, const Camera& camera, float alpha) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<WidgetSprite>(*this); }

private:
    std::shared_ptr<Sprite> sprite_;
};

} // namespace engine
