// Scaled pictures of the software renderer, scaled once and kept: SDL's software renderer stretches a picture
// on every draw (into a picture of the drawn size that it then blends, or in one pass with the blend), and
// the stretch costs more than the blend. A kept frame is the stretched picture made by SDL's own routine for
// that draw, so blending it as SDL blends gives the pixels the scaled draw gives. Frames are kept by
// picture, size and way of stretching within a byte budget (the least recently drawn go first).
#pragma once

#include "engine/core/BoundedCache.h"

#include <cstddef>
#include <cstdint>
#include <memory>

struct SDL_Rect;

namespace engine {

class Texture;

class ScaledFrames {
public:
    // Kept frames hold at most this many bytes of pixels; a single frame larger than a quarter of it is
    // made for its draw and not kept, and one larger than all of it is not made.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    enum class Stretch {
        Smooth,           // bilinear, as SDL stretches a smooth picture
        Nearest,          // to the nearest pixel, as SDL stretches a sharp picture apart from its blend
        NearestInOnePass, // to the nearest pixel, as SDL's blitters step when they stretch and blend at once
    };

    // The part `source` of `picture` stretched to width x height (made now if need be), valid until the
    // next call; `copy` names the picture for as long as it lives and is never reused. Null when the frame
    // is too large to make or cannot be made.
    const Texture* Find(const Texture& picture, std::uint64_t copy, const SDL_Rect& source, int width, int height,
                        Stretch stretch);
    std::size_t size() const { return frames_.size(); }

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

    BoundedCache<Key, std::shared_ptr<Texture>, KeyHash> frames_{1u << 14, kMaxBytes};
    // The last frame made for its draw alone, until the next call.
    std::shared_ptr<Texture> passing_;
};

} // namespace engine
