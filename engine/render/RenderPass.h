// One step of drawing a frame: a camera with its sprites, or a screen-space layer such as an overlay canvas.
#pragma once

#include <cstdint>

namespace engine {

class Renderer;

class RenderPass {
public:
    virtual ~RenderPass();
    RenderPass() = default;
    RenderPass(const RenderPass&) {}
    RenderPass& operator=(const RenderPass&) { return *this; }

    // Passes draw in ascending order; equal orders in the order they were registered.
    virtual float PassOrder() const = 0;
    virtual void Render(Renderer& renderer) = 0;

    // A registered pass takes part in every frame until it is unregistered (or destroyed).
    void RegisterPass();
    void UnregisterPass();
    bool IsPassRegistered() const { return sequence_ != 0; }
    std::uint64_t PassSequence() const { return sequence_; }

private:
    std::uint64_t sequence_ = 0;
};

} // namespace engine
