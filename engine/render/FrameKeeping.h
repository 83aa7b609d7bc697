// The end of a frame for the renderer's caches that keep pieces only while frames draw them and remember
// what the frame asked for: pieces the frame did not draw are let go, the rest wait to be drawn again, and
// this frame's asks become the frame before's. Kept frames of pictures that have gone are let go.
#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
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

// Lets go of the entries of `kept` whose picture (their member `picture`, the picture's life) has gone,
// when any picture has gone since `goneSeen`: frames of a screen left behind would otherwise hold their
// bytes until the budget pushes them out.
template <class Cache> void LetGoOfGone(Cache& kept, std::uint64_t& goneSeen) {
    const std::uint64_t goneNow = Texture::GoneCount();
    if (goneNow != goneSeen) {
        goneSeen = goneNow;
        kept.EraseIf([](const auto&, const auto& entry) { return entry.picture.expired(); });
    }
}

} // namespace engine
