// A canvas picture: a sprite stretched over the rectangle, or a plain rectangle of its colour when it
// has no sprite; optionally filled only in part from one edge (bars, timers).
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

enum class ImageType { Simple, Filled };
// The edge a fill grows from.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Sizes the rectangle to the sprite's size; nothing without a sprite.
    void SetNativeSize();

    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    // The filled fraction, held to 0..1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    void Draw(const CanvasDrawContext& context) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

private:
    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    float fillAmount_ = 1.0f;
};

} // namespace engine
