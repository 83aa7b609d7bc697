// Shared pages that pictures drawn together are copied into, so that a renderer can draw runs of them as
// one batch of one texture. A picture is placed the first time it is drawn; callers never see it: the
// Texture and its sprites keep their own size and pixels, and the renderer reads the page rectangle
// instead. Pictures of one group (the folder of their name: "…/gfx/FIRE/3" and "…/gfx/FIRE/4"; a font's
// glyphs "glyph:…:18#65" by the name before the '#') go to the pages their group is on while these have
// room; a group that has none goes to the page of its filter opened last, so the pictures of one screen
// end up together whatever their folders. A picture too large for a page keeps its own texture. A page
// lives while a picture in it does: freeing the last one frees the page, and its renderer copies with it.
// Every page keeps a block of white pixels, so a plain rectangle can be drawn in a batch of the page.
#pragma once

#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AtlasPage : public Texture {
public:
    static constexpr int kSide = 1024;
    // Every picture has this many pixels around it, copies of its edge pixels, so that filtered sampling
    // at its border reads what it would read from a texture of its own. Places start at multiples of 4
    // pixels (16 bytes), so that SDL's blitters read a packed picture with the same alignment as a texture
    // of its own, and blend it to the same values.
    static constexpr int kPadding = 4;

    AtlasPage(std::string name, FilterMode filter);

    // Copies `texture`'s pixels into a free place; false when there is no room.
    bool Place(const Texture& texture, int& x, int& y);
    // Gives the place of a picture of this size back.
    void Release(int x, int y, int width, int height);
    int placed() const { return placed_; }
    bool WhitePoint(float& x, float& y) const override;

private:
    struct Shelf {
        int y;
        int height;
        std::vector<std::pair<int, int>> free; // spans of columns: start, width
    };
    bool Allocate(int width, int height, int& x, int& y);

    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    int placed_ = 0;
};

class TextureAtlas {
public:
    // Pictures up to this size on both sides are packed; larger ones keep their own texture.
    static constexpr int kMaxPackedSide = 256;

    // Places `texture` in a page of its group when it is eligible and not placed yet (a no-op otherwise).
    static void Pack(const Texture& texture);
    // Off: nothing new is packed (what is packed stays), so a frame can be drawn both ways and compared.
    static void SetEnabled(bool enabled);
    static bool enabled();
    // Pages alive now.
    static int PageCount();
};

} // namespace engine
