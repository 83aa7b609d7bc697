// Scaled pictures of the software renderer, scaled once and kept: SDL's software renderer stretches a picture
// on every draw (into a picture of the drawn size that it then blends, or in one pass with the blend), and
// the stretch costs more than the blend. A kept frame is the stretched picture made by SDL's own routine for
// that draw, so blending it as SDL blends gives the pixels the scaled draw gives. Frames are kept by
// picture, size and way of stretching within a byte budget (the least recently drawn go first), made when a
// second frame in a row draws them: the first draw stretches the part that shows row by row as it is
// drawn (PartStretch, the same pixels), so a picture zooming frame by frame makes no frames. Of a frame too
// large to keep only the part that shows is made, and the last few such parts are kept.
#pragma once

#include "engine/core/BoundedCache.h"

#include <SDL_rect.h>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture;

class ScaledFrames {
public:
    // Kept frames hold at most this many bytes of pixels.
    static constexpr std::size_t kMaxBytes = 12u << 20;
    // Of a single frame larger than this only the part shown is made, for its draw and those after it that
    // show the same (a screen-sized frame is just under it).
    static constexpr std::size_t kLargeBytes = 4u << 20;

    enum class Stretch {
        Smooth,           // bilinear, as SDL stretches a smooth picture
        Nearest,          // to the nearest pixel, as SDL stretches a sharp picture apart from its blend
        NearestInOnePass, // to the nearest pixel, as SDL's blitters step when they stretch and blend at once
    };

    // Pixels of a stretched frame: `picture` holds them from (x, y) of the whole frame on; or, `asDrawn`,
    // none are kept and the part shown is to be stretched as it is drawn (PartStretch).
    struct Frame {
        const Texture* picture = nullptr;
        int x = 0;
        int y = 0;
        bool asDrawn = false;
    };

    // The part `source` of `picture` stretched to width x height (made now if need be), valid until the
    // next call: the whole frame, or for a frame too large to keep at least its part `shown` (or none, as
    // drawn). `copy` names the picture for as long as it lives and is never reused. No picture when the
    // frame cannot be made.
    Frame Find(const Texture& picture, std::uint64_t copy, const SDL_Rect& source, int width, int height,
               Stretch stretch, const SDL_Rect& shown);
    std::size_t size() const { return frames_.size(); }
    // The end of a frame: parts of large frames it did not draw are let go, and frames of pictures gone.
    void EndFrame();

private:
    struct Key {
        std::uint64_t copy;
        int x, y, sourceWidth, sourceHeight;
        int width, height;
        Stretch stretch;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    // A kept frame, the life of the picture it was stretched from (frames of pictures that are gone are let
    // go at the end of the frame instead of holding their bytes until the budget pushes them out) and the
    // last frame that drew it.
    struct Kept {
        std::shared_ptr<Texture> frame;
        std::weak_ptr<const void> picture;
        mutable std::uint64_t drawn;
    };
    // Lets go of the kept frames of the picture `key` names over a part that overlaps its part and not drawn
    // in this frame: the stages a picture revealed or cropped a little more each frame leaves behind.
    void LetGoOfEarlierStages(const Key& key);

    BoundedCache<Key, Kept, KeyHash> frames_{1u << 14, kMaxBytes};
    std::uint64_t goneSeen_ = 0;
    std::uint64_t frame_ = 0; // frames ended so far
    // The parts made of frames too large to keep, the most recently drawn first: a scene draws a few such
    // pictures at once (a zoomed map's layers, a backdrop growing under a fixed cover), each kept while the
    // next draws show the same part at the same size.
    struct Part {
        Key key;
        SDL_Rect shown;
        std::shared_ptr<Texture> pixels;
        bool drawn = true; // in the frame under way
    };
    static constexpr std::size_t kMostParts = 2;
    std::vector<Part> parts_;
    // The frames (of large ones, the parts) drawn as they were stretched in the frame before and in the one
    // under way.
    struct Asked {
        Key key;
        SDL_Rect shown;
    };
    std::vector<Asked> askedBefore_;
    std::vector<Asked> asked_;
};

} // namespace engine
