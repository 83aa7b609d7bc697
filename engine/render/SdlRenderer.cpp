#include "engine/render/SdlRenderer.h"

#include "engine/log/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <cmath>

namespace engine {

namespace {

class SdlTextureCopy : public RendererTexture {
public:
    SdlTextureCopy(SDL_Texture* texture, std::weak_ptr<char> owner) : texture(texture), owner(std::move(owner)) {}
    ~SdlTextureCopy() override {
        // A copy whose renderer is gone was freed with it.
        if (!owner.expired()) {
            SDL_DestroyTexture(texture);
        }
    }

    SDL_Texture* texture;
    std::weak_ptr<char> owner;
    FilterMode filter = FilterMode::Point;
};

std::uint8_t Channel(float value) {
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

SDL_Rect PixelRect(const Rect& rect) {
    const int left = static_cast<int>(std::floor(rect.x));
    const int top = static_cast<int>(std::floor(rect.y));
    return {left, top, static_cast<int>(std::ceil(rect.xMax())) - left, static_cast<int>(std::ceil(rect.yMax())) - top};
}

} // namespace

SdlRenderer::SdlRenderer() : life_(std::make_shared<char>()) {}

void SdlRenderer::Adopt(SDL_Renderer* renderer) {
    ReleaseHandle();
    renderer_ = renderer;
    if (renderer_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
}

SdlRenderer::~SdlRenderer() {
    ReleaseHandle();
}

void SdlRenderer::ReleaseHandle() {
    life_ = std::make_shared<char>();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
}

int SdlRenderer::Width() const {
    int width = 0;
    int height = 0;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
    return width;
}

int SdlRenderer::Height() const {
    int width = 0;
    int height = 0;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
    return height;
}

std::vector<std::uint8_t> SdlRenderer::ReadPixels() {
    const int width = Width();
    const int height = Height();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (!renderer_ || pixels.empty()) {
        return {};
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        return {};
    }
    return pixels;
}

void SdlRenderer::ApplyClip(const std::optional<Rect>& clip) {
    if (clip) {
        const SDL_Rect rect = PixelRect(*clip);
        SDL_RenderSetClipRect(renderer_, &rect);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void SdlRenderer::Clear(Color color, const std::optional<Rect>& clip) {
    if (!renderer_) {
        return;
    }
    ApplyClip(clip);
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    if (clip) {
        const SDL_Rect rect = PixelRect(*clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &rect);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else {
        SDL_RenderClear(renderer_);
    }
}

SDL_Texture* SdlRenderer::CopyOf(const Texture& texture, bool silhouette) {
    auto& slot = texture.RendererCopy(silhouette);
    auto* copy = dynamic_cast<SdlTextureCopy*>(slot.get());
    if (!copy || copy->owner.lock() != life_) {
        SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              texture.Width(), texture.Height());
        if (!made) {
            Log::Error("[Renderer] - cannot make a texture for '" + texture.Name() + "': " + SDL_GetError());
            return nullptr;
        }
        if (silhouette) {
            // Flat white wherever the picture is not transparent; the tint then colours it.
            std::vector<std::uint8_t> white = texture.Pixels();
            for (std::size_t i = 0; i < white.size(); i += 4) {
                white[i] = white[i + 1] = white[i + 2] = 255;
            }
            SDL_UpdateTexture(made, nullptr, white.data(), texture.Width() * 4);
        } else {
            SDL_UpdateTexture(made, nullptr, texture.Pixels().data(), texture.Width() * 4);
        }
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made, SDL_ScaleModeNearest);
        slot = std::make_unique<SdlTextureCopy>(made, life_);
        copy = static_cast<SdlTextureCopy*>(slot.get());
    }
    if (copy->filter != texture.Filter()) {
        copy->filter = texture.Filter();
        SDL_SetTextureScaleMode(copy->texture,
                                copy->filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    return copy->texture;
}

void SdlRenderer::Submit(const DrawCommand& command, const std::optional<Rect>& clip) {
    if (!renderer_) {
        return;
    }
    ApplyClip(clip);
    const SDL_FRect screen{command.screen.x, command.screen.y, command.screen.width, command.screen.height};
    if (!command.texture) {
        SDL_SetRenderDrawColor(renderer_, Channel(command.tint.r), Channel(command.tint.g), Channel(command.tint.b),
                               Channel(command.tint.a));
        SDL_RenderFillRectF(renderer_, &screen);
        return;
    }
    SDL_Texture* texture = CopyOf(*command.texture, command.silhouette);
    if (!texture) {
        return;
    }
    SDL_SetTextureColorMod(texture, Channel(command.tint.r), Channel(command.tint.g), Channel(command.tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(command.tint.a));
    const SDL_Rect source = PixelRect(command.source);
    const SDL_FPoint center{command.center.x, command.center.y};
    const int flip = (command.flipX ? SDL_FLIP_HORIZONTAL : 0) | (command.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, &source, &screen, command.rotation, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::Present() {
    if (renderer_) {
        SDL_RenderPresent(renderer_);
    }
}

} // namespace engine
