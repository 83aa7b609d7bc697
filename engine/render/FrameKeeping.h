// The end of a frame for the renderer's caches that keep pieces only while frames draw them and remember
// what the frame asked for: pieces the frame did not draw are let go, the rest wait to be drawn again, and
// this frame's asks become the frame before's.
#pragma once

#include <utility>
#include <vector>

namespace engine {

template <class Piece, class Ask>
void EndKeepingFrame(std::vector<Piece>& pieces, std::vector<Ask>& askedBefore, std::vector<Ask>& asked) {
    std::erase_if(pieces, [](const Piece& piece) { return !piece.drawn; });
    for (Piece& piece : pieces) {
        piece.drawn = false;
    }
    askedBefore = std::move(asked);
    asked.clear();
}

} // namespace engine
