// Draws a sprite at its object's place in the world, among the other drawables of the cameras.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

class SpriteRenderer : public Behaviour<SpriteRenderer>, public Drawable {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Multiplies the sprite's colours (and alpha).
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Mirror the sprite about its pivot, as a negative scale would.
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Draws the sprite's shape in flat white (then tinted by `color`), for hit flashes and silhouettes.
    bool silhouette() const { return silhouette_; }
    void SetSilhouette(bool silhouette) { silhouette_ = silhouette; }

    void OnEnable() override { RegisterDrawable(); }
    void OnDisable() override { UnregisterDrawable(); }

    int SortingOrder() const override { return sortingOrder_; }
    float SortDepth() const override;
    void Draw(Renderer& renderer, const Camera& camera) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    int sortingOrder_ = 0;
    bool silhouette_ = false;
};

} // namespace engine
