// SDL_Renderer on the game window. The game draws at its logical size; SDL scales that to the window.
#pragma once

#include "engine/render/SdlRenderer.h"

struct SDL_Window;

namespace engine {

class WindowRenderer : public SdlRenderer {
public:
    // Falls back to SDL's software renderer on the window when no accelerated one can be made.
    WindowRenderer(SDL_Window* window, int width, int height);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Resize(int width, int height) override;
    bool IsReady() const { return Handle() != nullptr; }
    // Whether presenting waits for the display.
    bool HasVsync() const { return vsync_; }

private:
    int width_;
    int height_;
    bool vsync_ = false;
};

} // namespace engine
