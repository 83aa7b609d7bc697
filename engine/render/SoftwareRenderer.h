// SDL's software renderer drawing into an off-screen surface: headless frames and screenshots.
#pragma once

#include "engine/render/SdlRenderer.h"

namespace engine {

class SoftwareRenderer : public SdlRenderer {
public:
    SoftwareRenderer(int width, int height);
    ~SoftwareRenderer() override;

    bool Resize(int width, int height) override;

protected:
    // Blends translucent rectangles itself, with SDL's arithmetic but a table per colour instead of SDL's
    // multiplications and divisions per pixel: the canvas panels of a busy screen are mostly these.
    bool FillTranslucent(const SDL_FRect& screen, SDL_Color color) override;

private:
    static SDL_Surface* MakeSurface(int width, int height);

    SDL_Surface* surface_;
};

} // namespace engine
