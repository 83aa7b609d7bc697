#include "engine/render/ScaledFrames.h"

#include "engine/log/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace engine {

std::size_t ScaledFrames::KeyHash::operator()(const Key& key) const {
    const std::size_t size = std::hash<int>()(key.width) * 31u + std::hash<int>()(key.height);
    return std::hash<std::uint64_t>()(key.copy) ^ (size + 0x9E3779B97F4A7C15ull + (size << 6));
}

namespace {

// The picture stretched to width x height by SDL's bilinear routine, in the picture's own format (RGBA).
std::shared_ptr<Texture> Stretch(const Texture& picture, int width, int height) {
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.Pixels().data()), picture.Width(),
                                           picture.Height(), 32, picture.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    std::shared_ptr<Texture> frame;
    if (source && scaled && SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) == 0) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width * 4,
                        static_cast<const std::uint8_t*>(scaled->pixels) + static_cast<std::size_t>(y) * scaled->pitch,
                        static_cast<std::size_t>(width) * 4);
        }
        frame = std::make_shared<Texture>(picture.Name(), width, height, std::move(pixels), picture.Filter());
    } else {
        Log::Error(std::string("[Renderer] - cannot scale a picture off screen: ") + SDL_GetError());
    }
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(source);
    return frame;
}

} // namespace

const Texture* ScaledFrames::Find(const Texture& picture, std::uint64_t copy, int width, int height) {
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    if (width <= 0 || height <= 0 || bytes > kMaxBytes / 4) {
        return nullptr;
    }
    const Key key{copy, width, height};
    if (const std::shared_ptr<Texture>* kept = frames_.Find(key)) {
        return kept->get();
    }
    std::shared_ptr<Texture> made = Stretch(picture, width, height);
    const Texture* frame = made.get();
    frames_.Add(key, std::move(made), frame ? bytes : 0);
    return frame;
}

} // namespace engine
