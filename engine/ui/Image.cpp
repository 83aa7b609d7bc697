/*
 * Turns the image into at most one draw command per call. Draw takes the rectangle's screen quad,
 * crops quad and sprite source by the same fraction when the type is Filled, and passes the result
 * to the renderer with its tint and owner. Without a rectangle, or with a fill of 0 in Filled
 * mode, it sends nothing.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (sprite_ && rect) {
        rect->SetSize(sprite_->Size());
    }
}

void Image::SetFillAmount(float amount) {
    // Clamping alone would let NaN through; infinities also become 0 here, not 1.
    fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::Draw(const CanvasDrawContext& context) {
    RectTransform* rect = rectTransform();
    if (!rect) {
        return;
    }
    const ScreenQuad quad = rect->Quad(context.screenHeight);
    Rect part{0.0f, 0.0f, quad.size.x, quad.size.y};
    Rect source = sprite_ ? sprite_->SourceRect() : Rect{};
    if (type_ == ImageType::Filled) {
        if (fillAmount_ <= 0.0f) {
            return;
        }
        // Screen rows and texture rows both go down, so the same fraction crops both.
        const float kept = fillAmount_;
        switch (fillOrigin_) {
        case FillOrigin::Left:
            part.width *= kept;
            source.width *= kept;
            break;
        case FillOrigin::Right:
            // The start moves by the part cut away, which needs the full width, so this comes
            // before the shrinking: 200 wide at 0.25 starts at 150 and keeps 50.
            part.x += part.width * (1.0f - kept);
            part.width *= kept;
            source.x += source.width * (1.0f - kept);
            source.width *= kept;
            break;
        case FillOrigin::Bottom:
            part.y += part.height * (1.0f - kept);
            part.height *= kept;
            source.y += source.height * (1.0f - kept);
            source.height *= kept;
            break;
        case FillOrigin::Top:
            part.height *= kept;
            source.height *= kept;
            break;
        }
    }
    DrawCommand command = quad.Part(part);
    if (sprite_) {
        command.texture = sprite_->GetTexture().get();
        command.source = source;
    }
    command.tint = DrawColor(context);
    command.label = gameObject().name();
    command.object = &gameObject();
    context.renderer.Draw(command);
}

} // namespace engine
