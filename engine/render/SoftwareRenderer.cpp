#include "engine/render/SoftwareRenderer.h"

#include "engine/log/Log.h"

#include <SDL.h>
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

} // namespace engine
