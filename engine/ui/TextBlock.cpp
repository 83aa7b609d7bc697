#include "engine/ui/TextBlock.h"

#include "engine/render/Renderer.h"

namespace engine {

void TextBlock::Update(std::string_view source, const TextLayoutSettings& settings,
                       const std::function<std::vector<TextRun>()>& parse, char variant) {
    if (laidOut_ && variant == variant_ && source == source_ && settings == settings_) {
        return;
    }
    pieces_ = TextLayout::Layout(parse(), settings);
    source_ = source;
    variant_ = variant;
    settings_ = settings;
    laidOut_ = true;
}

void TextBlock::Draw(Renderer& renderer, const ScreenQuad& quad, Color base, const std::string& label) const {
    ScreenQuad upright = quad;
    upright.flipX = false; // text stays readable under a mirrored parent
    upright.flipY = false;
    for (const PlacedText& piece : pieces_) {
        DrawCommand command = upright.Part(piece.place);
        command.texture = piece.texture.get();
        command.source = {0.0f, 0.0f, piece.place.width, piece.place.height};
        // A colour code sets the colour; the label's alpha still fades it.
        command.tint = piece.color ? Color{piece.color->r, piece.color->g, piece.color->b, base.a} : base;
        command.label = label;
        renderer.Draw(command);
    }
}

} // namespace engine
