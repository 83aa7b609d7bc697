// A laid-out text kept between frames: laid out again only when its source or settings change, and
// drawn into an element's screen quad. Canvas texts and widget labels each own one.
#pragma once

#include "engine/render/Color.h"
#include "engine/ui/Font.h"
#include "engine/ui/ScreenQuad.h"
#include "engine/ui/TextLayout.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Renderer;

class TextBlock {
public:
    // `parse` turns `source` into runs; it is called only when something changed since the last time.
    // `variant` tells apart ways of reading one source (a markup switch), without a new string a frame.
    void Update(std::string_view source, const TextLayoutSettings& settings,
                const std::function<std::vector<TextRun>()>& parse, char variant = 0);
    // Pieces without a colour of their own take `base`; every piece takes `base`'s alpha. Each piece is
    // drawn as the renderer asks: glyph by glyph from the glyph atlas, or as one picture of its run.
    // Each quad carries `owner` and its name for the draw list.
    void Draw(Renderer& renderer, const ScreenQuad& quad, Color base, const GameObject& owner);

private:
    struct Piece {
        PlacedText text;
        // Made on the first draw that needs them.
        bool runMade = false;
        std::shared_ptr<Texture> run;
        bool glyphsMade = false;
        std::vector<Font::Glyph> glyphs;
    };

    std::string source_;
    char variant_ = 0;
    TextLayoutSettings settings_;
    bool laidOut_ = false;
    std::vector<Piece> pieces_;
};

} // namespace engine
