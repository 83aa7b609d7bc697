// Turned and mirrored pictures of the software renderer, turned once and kept: SDL's software renderer turns
// a picture anew on every turned draw, which costs more than drawing it. A kept frame is made by SDL itself
// (the same turned draw into an off-screen surface, once for the colours and once for the alpha), so
// drawing it gives the pixels the turned draw gives. Frames are kept by picture, size, angle in whole
// degrees, mirroring and turning centre, within a byte budget (the least recently drawn go first). A draw
// at another size than its picture's, or whose frame is too large for the budget, is turned by SDL until it
// comes again in the next frame: then its frame is made, the large ones as strips of rows cut to what is
// not clear in them (a long bar turned across the screen), and a large one is kept while every frame draws it.
#pragma once

#include "engine/core/BoundedCache.h"

#include <SDL_render.h>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture;

class TurnedFrames {
public:
    // Kept frames hold at most this many bytes of pixels; a single frame larger than a quarter of it is
    // not kept. The turned pictures that come back frame after frame are small (characters, icons,
    // effect sprites); a large one turned takes a new angle in nearly every frame, and kept it would
    // only hold megabytes and push the small ones out.
    static constexpr std::size_t kMaxBytes = 8u << 20;

    // One turned draw, as SDL_RenderCopyExF takes it from the renderer's copy of `picture` (RGBA, filtered
    // as the picture asks) under `tint` as colour and alpha modulation. Frames are made from the picture's
    // own pixels, so a kept frame needs no copy on SDL's side.
    struct Draw {
        const Texture* picture;
        bool silhouette;
        SDL_Color tint;
        SDL_Rect source;
        SDL_FRect screen;
        double angle; // whole degrees
        SDL_FPoint center;
        SDL_RendererFlip flip;
    };

    TurnedFrames() = default;
    ~TurnedFrames() = default;
    TurnedFrames(const TurnedFrames&) = delete;
    TurnedFrames& operator=(const TurnedFrames&) = delete;

    // Draws `draw` from a kept frame (made now if need be); false when it is not drawn from one (a scaled
    // or large draw the previous frame did not ask for, or one that cannot be turned off screen), and the
    // caller draws it as it is.
    bool Submit(SDL_Renderer* renderer, const Draw& draw);
    // The end of a frame: large frames it did not draw are let go, and frames of pictures gone.
    void EndFrame();
    // Frees every kept frame; call before the renderer they were made for goes.
    void Clear();
    // Frames kept within the budget (large ones apart).
    std::size_t size() const { return frames_.size(); }

private:
    struct Key {
        std::uint64_t picture; // its serial, never reused
        bool silhouette;
        int sourceX, sourceY, sourceWidth, sourceHeight;
        // The quad's size, and for a scaled draw the fraction of its corner past whole pixels.
        float width, height, offsetX, offsetY;
        int degrees;
        float centerX, centerY;
        int flip;
        int scaleMode;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    // A turned frame as one picture or as strips of rows; none when the draw could not be turned off screen.
    struct Piece {
        std::shared_ptr<SDL_Texture> texture;
        SDL_Rect place; // from the draw's whole-pixel corner
    };
    using Frame = std::vector<Piece>;
    // Rows of a large frame a strip holds.
    static constexpr int kStripRows = 16;
    static Frame Make(SDL_Renderer* renderer, const Draw& draw, const Key& key, SDL_ScaleMode scaleMode, bool strips);
    static std::size_t Bytes(const Frame& frame);

    // A kept frame and the life of its picture: frames of pictures that are gone are let go at the end of
    // the frame.
    struct Kept {
        Frame frame;
        std::weak_ptr<const void> picture;
    };
    BoundedCache<Key, Kept, KeyHash> frames_{1u << 16, kMaxBytes};
    std::uint64_t goneSeen_ = 0;
    // Large frames drawn in the frame under way or the one before it, the most recently drawn first.
    struct Large {
        Key key;
        Frame frame;
        bool drawn = true;
    };
    static constexpr std::size_t kMostLarge = 2;
    std::vector<Large> large_;
    // The scaled and large draws SDL turned in the frame before and in the one under way.
    std::vector<Key> askedBefore_;
    std::vector<Key> asked_;
};

} // namespace engine
