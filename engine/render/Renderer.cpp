#include "engine/render/Renderer.h"

#include "engine/log/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

void Renderer::BeginFrame(Color background) {
    frame_.Clear();
    clips_.clear();
    Clear(background, std::nullopt);
}

void Renderer::Fill(Color color) {
    Clear(color, clips_.empty() ? std::nullopt : std::optional<Rect>(clips_.back()));
}

void Renderer::Draw(const DrawCommand& command) {
    std::optional<Rect> clip;
    if (!clips_.empty()) {
        clip = clips_.back();
    }
    frame_.Add({command.label, command.texture ? command.texture->Name() : std::string(), command.screen,
                command.rotation, command.flipX, command.flipY, command.tint, command.silhouette, clip});
    Submit(command, clip);
}

void Renderer::PushClip(const Rect& clip) {
    clips_.push_back(clips_.empty() ? clip : clips_.back().Intersect(clip));
}

void Renderer::PopClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
}

void Renderer::EndFrame() {
    Present();
}

bool Renderer::SaveScreenshot(const std::string& path) {
    std::vector<std::uint8_t> pixels = ReadPixels();
    if (pixels.empty()) {
        Log::Error("[Renderer] - nothing to save for screenshot " + path);
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), Width(), Height(), 32, Width() * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) {
        Log::Error("[Renderer] - cannot write screenshot " + path + ": " + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace engine
