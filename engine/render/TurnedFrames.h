// Turned and mirrored pictures of the software renderer, turned once and kept: SDL's software renderer turns
// a picture anew on every turned draw, which costs more than drawing it. A kept frame is made by SDL itself
// (the same turned draw into an off-screen surface, once for the colours and once for the alpha), so
// drawing it gives the pixels the turned draw gives. Frames are kept by picture, angle in whole degrees,
// mirroring and turning centre, within a byte budget (the least recently drawn go first).
#pragma once

#include "engine/core/BoundedCache.h"

#include <SDL_render.h>
#include <cstddef>
#include <cstdint>
#include <memory>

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

    // Draws `draw` from a kept frame (made now if need be); false when it cannot be kept (a scaled draw,
    // or too large a frame), and the caller draws it as it is.
    bool Submit(SDL_Renderer* renderer, const Draw& draw);
    // Frees every kept frame; call before the renderer they were made for goes.
    void Clear() { frames_.Clear(); }
    std::size_t size() const { return frames_.size(); }

private:
    struct Key {
        std::uint64_t picture; // its serial, never reused
        bool silhouette;
        int sourceX, sourceY, width, height;
        int degrees;
        float centerX, centerY;
        int flip;
        int scaleMode;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Frame {
        std::shared_ptr<SDL_Texture> texture; // none: the draw could not be turned off screen
        SDL_Rect place;                       // from the draw's whole-pixel corner
    };
    static Frame Make(SDL_Renderer* renderer, const Draw& draw, SDL_ScaleMode scaleMode);

    BoundedCache<Key, Frame, KeyHash> frames_{1u << 16, kMaxBytes};
};

} // namespace engine
