// A renderer that draws no pixel: cameras, canvases and widgets run as in a real frame and the draw list
// is recorded, for logic tests and benchmarks of the engine's own work.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    NullRenderer(int width, int height) : width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Resize(int width, int height) override {
        width_ = width;
        height_ = height;
        return true;
    }
    bool DrawsPixels() const override { return false; }
    std::vector<std::uint8_t> ReadPixels() override { return {}; }

protected:
    void Clear(Color, const std::optional<Rect>&) override {}
    void Submit(const DrawCommand&, const std::optional<Rect>&) override { ++MutableStats().batches; }
    void Present() override {}

private:
    int width_;
    int height_;
};

} // namespace engine
