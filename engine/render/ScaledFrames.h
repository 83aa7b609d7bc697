// Smoothly scaled pictures of the software renderer, scaled once and kept: SDL's software renderer stretches
// a smooth (bilinear) picture on every draw into a picture of the drawn size in the picture's own format and
// then blends that as it blends any picture, and the stretch costs more than the blend. A kept frame is that
// very picture, stretched by SDL's own routine, so blending it gives the pixels the scaled draw gives. Frames
// are kept by picture and size within a byte budget (the least recently drawn go first).
#pragma once

#include "engine/core/BoundedCache.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class Texture;

class ScaledFrames {
public:
    // Kept frames hold at most this many bytes of pixels; a single frame larger than a quarter of it is
    // not kept.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    // `picture` stretched to width x height (made now if need be); `copy` names the picture for as long as
    // it lives and is never reused. Null when the frame is too large to keep or cannot be made.
    const Texture* Find(const Texture& picture, std::uint64_t copy, int width, int height);
    std::size_t size() const { return frames_.size(); }

private:
    struct Key {
        std::uint64_t copy;
        int width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    BoundedCache<Key, std::shared_ptr<Texture>, KeyHash> frames_{1u << 14, kMaxBytes};
};

} // namespace engine
