#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <cmath>

namespace engine {

float SpriteRenderer::SortDepth() const {
    return transform().position().z;
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (!sprite_ || sprite_->Size().x <= 0.0f || sprite_->Size().y <= 0.0f) {
        return;
    }
    const Transform& place = transform();
    const Vector3 scale = place.lossyScale();
    const float k = camera.UnitsToPixels();
    const Vector2 size = sprite_->Size();
    const float width = size.x * std::fabs(scale.x) * k;
    const float height = size.y * std::fabs(scale.y) * k;
    // A flip and a negative scale both mirror about the pivot; together they cancel.
    const bool mirrorX = flipX_ != (scale.x < 0.0f);
    const bool mirrorY = flipY_ != (scale.y < 0.0f);
    const float pivotX = mirrorX ? 1.0f - sprite_->Pivot().x : sprite_->Pivot().x;
    const float pivotY = mirrorY ? 1.0f - sprite_->Pivot().y : sprite_->Pivot().y;
    // Pivot offsets measured from the quad's top-left corner, where screen rows start.
    const Vector2 center{pivotX * width, (1.0f - pivotY) * height};
    const Vector2 anchor = camera.WorldToPixel(place.position());

    DrawCommand command;
    command.texture = sprite_->GetTexture().get();
    command.source = sprite_->SourceRect();
    command.screen = {anchor.x - center.x, anchor.y - center.y, width, height};
    command.rotation = -place.rotationZ(); // counter-clockwise in the world is clockwise on screen rows
    command.center = center;
    command.flipX = mirrorX;
    command.flipY = mirrorY;
    command.tint = color_;
    command.silhouette = silhouette_;
    command.label = gameObject().name();
    command.object = &gameObject();
    renderer.Draw(command);
}

} // namespace engine
