// Cuts a draw down to the part of it that can show, so that a picture scaled or turned far past the screen
// reaches the graphics library as quads about the size of what shows (SDL's software renderer reads past
// its buffers on destinations of tens of thousands of pixels).
#pragma once

#include "engine/render/DrawCommand.h"

#include <vector>

namespace engine {

class DrawCrop {
public:
    DrawCrop() = delete;

    // Source pixels drawn wider than this are drawn one by one, each cut to what shows of it, since whole
    // pixels that wide would leave the quad as large as before.
    static constexpr double kMaxWholePixelSpan = 1024.0;

    // Fills `pieces` with what to draw of `command` inside `area` (screen pixels): the command itself when it
    // lies within the area or is an upright picture at its own size (which the graphics library cuts
    // exactly); otherwise the quad over the whole source pixels that cover the visible part, with one more
    // pixel on each side for smooth filtering, turned and mirrored as before about the same screen point
    // (or, for pixels wider than kMaxWholePixelSpan, one quad per visible pixel). Empty when nothing of it
    // can show or its numbers are not finite.
    static void ToVisible(const DrawCommand& command, const Rect& area, std::vector<DrawCommand>& pieces);
};

} // namespace engine
