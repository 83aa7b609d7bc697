/*
 * Caches a laid-out text and turns its pieces into draw commands. Update must run before Draw, as
 * it fills pieces_ and the settings whose pixel size Draw passes to the font. Pictures are made
 * lazily in Draw, separately for glyph and whole-run drawing, and live until the next new layout.
 */
#include "engine/ui/TextBlock.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {

void TextBlock::Update(std::string_view source, const TextLayoutSettings& settings,
                       const std::function<std::vector<TextRun>()>& parse, char variant) {
    // laidOut_ matters on the first call, when an empty source with default settings would equal
    // the initial fields.
    if (laidOut_ && variant == variant_ && source == source_ && settings == settings_) {
        return;
    }
    // This also discards the cached glyphs and run pictures, which belong to the old text and
    // pixel size.
    pieces_.clear();
    for (PlacedText& text : TextLayout::Layout(parse(), settings)) {
        Piece& piece = pieces_.emplace_back();
        piece.text = std::move(text);
    }
    source_ = source;
    variant_ = variant;
    settings_ = settings;
    laidOut_ = true;
}

void TextBlock::Draw(Renderer& renderer, const ScreenQuad& quad, Color base, const GameObject& owner) {
    ScreenQuad upright = quad;
    upright.flipX = false; // text stays readable under a mirrored parent
    upright.flipY = false;
    const bool byGlyph = renderer.DrawsGlyphs();
    for (Piece& piece : pieces_) {
        const PlacedText& text = piece.text;
        // A colour code sets the colour; the label's alpha still fades it.
        const Color tint = text.color ? Color{text.color->r, text.color->g, text.color->b, base.a} : base;
        auto draw = [&](const Texture& picture, Rect place) {
            DrawCommand command = upright.Part(place);
            command.texture = &picture;
            command.source = {0.0f, 0.0f, place.width, place.height};
            command.tint = tint;
            command.label = owner.name();
            command.object = &owner;
            renderer.Draw(command);
        };
        if (byGlyph) {
            // A flag rather than a test for an empty list: a text that yields no glyphs would
            // otherwise be asked for again on each draw.
            if (!piece.glyphsMade) {
                piece.glyphsMade = true;
                Font::Glyphs(text.text, settings_.pixelSize, text.bold, piece.glyphs);
            }
            for (const Font::Glyph& glyph : piece.glyphs) {
                // Glyph offsets count from the piece's own corner, so a piece at x 40 with a glyph
                // offset of 12 draws that glyph at 52.
                draw(*glyph.picture,
                     {text.place.x + glyph.offset.x, text.place.y + glyph.offset.y,
                      static_cast<float>(glyph.picture->Width()), static_cast<float>(glyph.picture->Height())});
            }
            continue;
        }
        if (!piece.runMade) {
            // Set before rendering, so a render that gives no picture is not repeated each frame.
            piece.runMade = true;
            piece.run = Font::Render(text.text, settings_.pixelSize, text.bold);
        }
        if (piece.run) {
            draw(*piece.run, text.place);
        }
    }
}

} // namespace engine
