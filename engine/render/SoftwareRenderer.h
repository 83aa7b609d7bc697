// SDL's software renderer drawing into an off-screen surface: headless frames and screenshots.
#pragma once

#include "engine/render/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

class SoftwareRenderer : public SdlRenderer {
public:
    SoftwareRenderer(int width, int height);
    ~SoftwareRenderer() override;

    bool Resize(int width, int height) override;

private:
    static SDL_Surface* MakeSurface(int width, int height);

    SDL_Surface* surface_;
};

} // namespace engine
