#include "engine/render/SoftwareRenderer.h"

#include "engine/log/Log.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace engine {

namespace {
// The largest off-screen target; a bigger request keeps the current size.
constexpr int kMaxSide = 8192;
} // namespace

SDL_Surface* SoftwareRenderer::MakeSurface(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Error("[Renderer] - off-screen size out of range: " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
}

SoftwareRenderer::SoftwareRenderer(int width, int height) : surface_(nullptr) {
    SetSoftwareFastPaths(true);
    Resize(width, height);
}

SoftwareRenderer::~SoftwareRenderer() {
    ReleaseHandle();
    SDL_FreeSurface(surface_);
}

bool SoftwareRenderer::Resize(int width, int height) {
    SDL_Surface* surface = MakeSurface(width, height);
    if (!surface) {
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("[Renderer] - cannot make the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    SDL_Surface* old = surface_;
    Adopt(renderer); // the old renderer draws into the old surface: release it first
    SDL_FreeSurface(old);
    surface_ = surface;
    return true;
}

bool SoftwareRenderer::FillTranslucent(const SDL_FRect& screen, SDL_Color color) {
    SDL_Renderer* renderer = Handle();
    if (!renderer || !surface_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    // What SDL has queued lands first.
    SDL_RenderFlush(renderer);
    // The rectangle as SDL takes it: whole pixels from the corner, at least one each way, inside the clip.
    SDL_Rect rect{static_cast<int>(screen.x), static_cast<int>(screen.y), std::max(static_cast<int>(screen.w), 1),
                  std::max(static_cast<int>(screen.h), 1)};
    SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        SDL_IntersectRect(&bounds, &clip, &bounds);
    }
    if (!SDL_IntersectRect(&rect, &bounds, &rect)) {
        return true;
    }
    // SDL's blend: the colour premultiplied by its alpha, plus each channel below times (255 - alpha) / 255,
    // rounded down.
    auto times = [](unsigned a, unsigned b) { return a * b / 255u; };
    const unsigned a = color.a;
    const unsigned r = times(color.r, a);
    const unsigned g = times(color.g, a);
    const unsigned b = times(color.b, a);
    const unsigned inverse = 255u - a;
    std::array<std::uint32_t, 256> red{}, green{}, blue{}, alpha{};
    for (unsigned v = 0; v < 256; ++v) {
        const unsigned kept = times(inverse, v);
        red[v] = (kept + r) << 16;
        green[v] = (kept + g) << 8;
        blue[v] = kept + b;
        alpha[v] = (kept + a) << 24;
    }
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                                     static_cast<std::size_t>(y) * surface_->pitch) +
                    rect.x;
        for (int x = 0; x < rect.w; ++x) {
            const std::uint32_t p = row[x];
            row[x] = alpha[p >> 24] | red[(p >> 16) & 0xFF] | green[(p >> 8) & 0xFF] | blue[p & 0xFF];
        }
    }
    return true;
}

} // namespace engine
