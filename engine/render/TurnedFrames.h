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

    // One turned draw, as SDL_RenderCopyExF takes it.
    struct Draw {
        SDL_Texture* texture; // the renderer's copy of `picture`
        std::uint64_t copy;   // a number that names that copy for as long as it lives, never reused
        const Texture* picture;
        bool silhouette;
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

    // Draws `draw` from a kept frame (made now if need be), under the texture's colour and alpha; false
    // when it cannot be kept (a scaled draw, or too large a frame), and the caller draws it as it is.
    bool Submit(SDL_Renderer* renderer, const Draw& draw);
    // Frees every kept frame; call before the renderer they were made for goes.
    void Clear() { frames_.Clear(); }
    std::size_t size() const { return frames_.size(); }

private:
    struct Key {
        std::uint64_t copy;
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
