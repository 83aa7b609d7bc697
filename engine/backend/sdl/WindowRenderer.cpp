/*
 * Creates the SDL renderer for a window and keeps the logical size the game draws at. The
 * constructor tries an accelerated renderer with vsync, then a software one, and adopts whichever
 * was made; Resize later changes the logical size only.
 */
#include "engine/backend/sdl/WindowRenderer.h"

#include "engine/log/Log.h"

#include <SDL.h>

namespace engine {

WindowRenderer::WindowRenderer(SDL_Window* window, int width, int height) : width_(width), height_(height) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error(std::string("[Renderer] - cannot make a renderer for the window: ") + SDL_GetError());
        return;
    }
    Adopt(renderer);
    SDL_RenderSetLogicalSize(renderer, width_, height_);
    SetBatching(true);
    // A player's frames need no draw list; tools that read it turn recording back on.
    SetRecording(false);
    SDL_RendererInfo info{};
    // Asks the renderer what it really got, since the vsync request may not be honoured and the
    // fallback makes none.
    vsync_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

bool WindowRenderer::Resize(int width, int height) {
    if (!Handle() || SDL_RenderSetLogicalSize(Handle(), width, height) != 0) {
        return false;
    }
    // Stored only once SDL has accepted the size, so a failed call leaves Width and Height as they
    // were.
    width_ = width;
    height_ = height;
    return true;
}

} // namespace engine
