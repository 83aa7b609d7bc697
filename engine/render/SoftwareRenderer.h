// SDL's software renderer drawing into an off-screen surface: headless frames and screenshots.
#pragma once

#include "engine/render/ScaledFrames.h"
#include "engine/render/SdlRenderer.h"

#include <cstdint>
#include <vector>

namespace engine {

class SoftwareRenderer : public SdlRenderer {
public:
    SoftwareRenderer(int width, int height);
    ~SoftwareRenderer() override;

    bool Resize(int width, int height) override;
    void Present() override;

protected:
    // Blends translucent rectangles itself, with SDL's arithmetic but a table per colour instead of SDL's
    // multiplications and divisions per pixel: the canvas panels of a busy screen are mostly these.
    bool FillTranslucent(const SDL_FRect& screen, SDL_Color color) override;
    // Copies and blends picture rows itself, with the arithmetic of SDL's blitters for these two formats
    // (one for plain blending, another under colour or alpha modulation), several times faster than they are.
    bool DrawRows(const Texture& picture, const SDL_Rect& rows, int left, int top, SDL_Color tint, bool blend) override;
    // Keeps the stretched pictures (ScaledFrames) of draws that lie wholly inside the clip or reach past the
    // target's edge, and blends them as SDL does there. A draw inside the target that only the clip cuts is
    // left to SDL, which then stretches just the part inside the clip.
    bool DrawScaled(const Texture& picture, std::uint64_t copy, const SDL_Rect& source, const SDL_Rect& at, bool point,
                    SDL_Color tint, bool blend) override;

private:
    static SDL_Surface* MakeSurface(int width, int height);
    // Lets SDL draw what it has queued and gives the part of the target that may be drawn on (inside the
    // clip); false when the target is not one this class writes itself.
    bool DrawableArea(SDL_Rect& area);
    std::uint32_t* Row(int y) const;
    // Draws a picture of one colour scaled to `at` (under `tint`, blended or copied, with the modulated
    // arithmetic if `exact`) as the plain rectangle it is; false when it is not one colour or its blend would
    // not be a fill's.
    bool FillSolid(const Texture& picture, const SDL_Rect& at, SDL_Color tint, bool blend, bool exact);
    // DrawRows with the arithmetic of SDL's scaling blitters (`exact`: every channel divided by 255) or of
    // its plain blends.
    bool BlendRows(const Texture& picture, const SDL_Rect& rows, int left, int top, SDL_Color tint, bool blend,
                   bool exact);

    SDL_Surface* surface_;
    ScaledFrames scaled_;
    // One row of a picture stretched as it is drawn.
    std::vector<std::uint8_t> rowPixels_;
};

} // namespace engine
