// Anything a camera draws among its world sprites: sprite renderers, and the canvas and widget toolkits,
// which submit their quads through the same renderer in their own order.
#pragma once

#include <cstdint>

namespace engine {

class Camera;
class Renderer;

class Drawable {
public:
    virtual ~Drawable();
    Drawable() = default;
    // A copy is a new drawable: it is not registered until it is enabled.
    Drawable(const Drawable&) {}
    Drawable& operator=(const Drawable&) { return *this; }

    // A camera draws in ascending sorting order, then farther (larger depth) first, then in the order the
    // drawables were registered.
    virtual int SortingOrder() const = 0;
    virtual float SortDepth() const { return 0.0f; }
    // A camera draws only drawables whose layer bit is in its culling mask.
    virtual int Layer() const { return 0; }
    virtual void Draw(Renderer& renderer, const Camera& camera) = 0;

    void RegisterDrawable();
    void UnregisterDrawable();
    bool IsDrawableRegistered() const { return sequence_ != 0; }
    std::uint64_t DrawableSequence() const { return sequence_; }

private:
    std::uint64_t sequence_ = 0;
};

} // namespace engine
