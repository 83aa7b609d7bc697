/*
 * Draws a string inside the element's screen quad. Each draw gathers the layout settings afresh
 * and hands them to block_, which decides whether its pieces must be rebuilt, so the setters need
 * not mark anything as changed.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <cmath>

namespace engine {

std::vector<TextRun> Text::Runs() const {
    if (richText_) {
        return RichText::Parse(text_);
    }
    return {TextRun{text_, std::nullopt, false}};
}

void Text::Draw(const CanvasDrawContext& context) {
    RectTransform* rect = rectTransform();
    if (!rect || text_.empty()) {
        return;
    }
    const ScreenQuad quad = rect->Quad(context.screenHeight);
    const float scale = std::fabs(transform().lossyScale().y);
    TextLayoutSettings settings;
    // Font size 14 under a vertical scale of 1.5 is laid out at 21 pixels. The absolute value
    // keeps a mirrored parent from giving a negative size.
    settings.pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize_) * scale));
    settings.box = quad.size;
    settings.alignment = alignment_;
    settings.wrap = wrap_;
    settings.lineSpacing = lineSpacing_;
    // A small enough scale rounds the size to 0, and then there is nothing to lay out.
    if (settings.pixelSize <= 0) {
        return;
    }
    // The markup switch is part of what the layout was made from.
    block_.Update(
        text_, settings, [this] { return Runs(); }, richText_ ? 'r' : 'p');
    block_.Draw(context.renderer, quad, DrawColor(context), gameObject());
}

} // namespace engine
