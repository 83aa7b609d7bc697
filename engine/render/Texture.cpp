#include "engine/render/Texture.h"

#include "engine/log/Log.h"
#include "engine/render/PngHeader.h"
#include "engine/resources/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

namespace engine {

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba, FilterMode filter)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)), filter_(filter) {
    rgba_.resize(static_cast<std::size_t>(width_) * height_ * 4);
}

std::uint32_t Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    const std::uint8_t* p = rgba_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::shared_ptr<Texture> Texture::FromPng(std::span<const std::uint8_t> bytes, FilterMode filter,
                                          const std::string& name) {
    std::string reason;
    const auto header = PngHeader::Read(bytes, &reason);
    if (!header) {
        Log::Error("[Texture] - '" + name + "' is not a usable PNG: " + reason);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = stream ? IMG_LoadPNG_RW(stream) : nullptr;
    if (stream) {
        SDL_RWclose(stream);
    }
    SDL_Surface* rgba = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(decoded);
    if (!rgba || rgba->w != static_cast<int>(header->width) || rgba->h != static_cast<int>(header->height)) {
        Log::Error("[Texture] - '" + name + "' could not be decoded: " + IMG_GetError());
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    const auto row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(pixels.data() + y * row, static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
    }
    auto texture = std::make_shared<Texture>(name, rgba->w, rgba->h, std::move(pixels), filter);
    SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, FilterMode filter) {
    const auto bytes = Resources::Bytes(path, {".png"});
    if (!bytes) {
        return nullptr;
    }
    return FromPng({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, filter, path);
}

} // namespace engine
