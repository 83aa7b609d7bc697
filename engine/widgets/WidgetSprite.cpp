/*
 * Draws the widget's quad with its sprite, or as a plain tinted rectangle without one.
 */
#include "engine/widgets/WidgetSprite.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void WidgetSprite::SetFillAmount(float amount) {
    // Clamping alone would let a NaN through, so finiteness is tested first; infinity therefore
    // also gives 0, not 1.
    fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void WidgetSprite::Draw(Renderer& renderer, const Camera& camera, float alpha) {
    if (fillAmount_ <= 0.0f) {
        return;
    }
    const ScreenQuad quad = Quad(camera);
    DrawCommand command = quad.Part({0.0f, 0.0f, quad.size.x * fillAmount_, quad.size.y});
    if (sprite_) {
        command.texture = sprite_->GetTexture().get();
        command.source = sprite_->SourceRect();
        // Quad and source shrink by the same fraction, so a bar at 0.25 is cropped to its left
        // quarter, not squeezed.
        command.source.width *= fillAmount_;
    }
    command.tint = color();
    command.tint.a *= alpha;
    command.label = gameObject().name();
    command.object = &gameObject();
    renderer.Draw(command);
}

} // namespace engine
