#include "engine/render/ScaledFrames.h"

#include "engine/log/Log.h"
#include "engine/render/FrameKeeping.h"
#include "engine/render/PartStretch.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace engine {

std::size_t ScaledFrames::KeyHash::operator()(const Key& key) const {
    std::size_t size = static_cast<std::size_t>(key.stretch);
    for (const int value : {key.x, key.y, key.sourceWidth, key.sourceHeight, key.width, key.height}) {
        size = size * 31u + std::hash<int>()(value);
    }
    return std::hash<std::uint64_t>()(key.copy) ^ (size + 0x9E3779B97F4A7C15ull + (size << 6));
}

namespace {

// The part of the picture stretched to width x height by SDL's routine for `stretch`, in the picture's own
// format (RGBA). SDL stretches straight into the kept frame's pixels.
std::shared_ptr<Texture> StretchPicture(const Texture& picture, const SDL_Rect& part, int width, int height,
                                        ScaledFrames::Stretch stretch) {
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.Pixels().data()), picture.Width(),
                                           picture.Height(), 32, picture.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    // The one-pass stretch is the blitters' own: it runs between two formats, as it does onto the target.
    const bool onePass = stretch == ScaledFrames::Stretch::NearestInOnePass;
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), width, height, 32, width * 4, onePass ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32);
    bool made = false;
    if (source && scaled) {
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        switch (stretch) {
        case ScaledFrames::Stretch::Smooth:
            made = SDL_SoftStretchLinear(source, &part, scaled, nullptr) == 0;
            break;
        case ScaledFrames::Stretch::Nearest:
            made = SDL_SoftStretch(source, &part, scaled, nullptr) == 0;
            break;
        case ScaledFrames::Stretch::NearestInOnePass:
            made = SDL_BlitScaled(source, &part, scaled, nullptr) == 0;
            break;
        }
    }
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(source);
    if (!made) {
        Log::Error(std::string("[Renderer] - cannot scale a picture off screen: ") + SDL_GetError());
        return nullptr;
    }
    if (onePass) {
        // ARGB words back to RGBA bytes, in place.
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            std::uint32_t word;
            std::memcpy(&word, pixels.data() + i, sizeof word);
            pixels[i] = static_cast<std::uint8_t>(word >> 16);
            pixels[i + 1] = static_cast<std::uint8_t>(word >> 8);
            pixels[i + 2] = static_cast<std::uint8_t>(word);
            pixels[i + 3] = static_cast<std::uint8_t>(word >> 24);
        }
    }
    return std::make_shared<Texture>(picture.Name(), width, height, std::move(pixels), picture.Filter());
}

} // namespace

ScaledFrames::Frame ScaledFrames::Find(const Texture& picture, std::uint64_t copy, const SDL_Rect& source, int width,
                                       int height, Stretch stretch, const SDL_Rect& shown) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    const Key key{copy, source.x, source.y, source.w, source.h, width, height, stretch};
    const bool large = static_cast<std::size_t>(width) * height * 4 > kLargeBytes;
    // A frame is made from the second frame in a row that draws it (of a large one, the same part of it):
    // until then its part that shows is stretched as it is drawn, so that a picture growing or shrinking
    // frame by frame makes no frames.
    const bool askedBefore = std::any_of(askedBefore_.begin(), askedBefore_.end(), [&](const Asked& asked) {
        return asked.key == key && (!large || SDL_RectEquals(&asked.shown, &shown));
    });
    const Frame asDrawn{nullptr, shown.x, shown.y, true};
    if (large) {
        // Left to SDL, it would need a copy of the whole picture on its side for as long as the picture
        // lives (a map's layers zoomed in by a transition), and stretch all of it at every new size.
        const auto kept = std::find_if(parts_.begin(), parts_.end(), [&](const Part& part) {
            return part.key == key && SDL_RectEquals(&part.shown, &shown);
        });
        if (kept != parts_.end()) {
            kept->drawn = true;
            std::rotate(parts_.begin(), kept, kept + 1);
        } else if (!askedBefore) {
            asked_.push_back({key, shown});
            return asDrawn;
        } else {
            if (parts_.size() == kMostParts) {
                parts_.pop_back();
            }
            auto pixels = std::make_shared<Texture>(picture.Name(), shown.w, shown.h,
                                                    StretchPart(picture.Pixels().data(), picture.Width(), source, width,
                                                                height, stretch == Stretch::Smooth, shown),
                                                    picture.Filter());
            parts_.insert(parts_.begin(), {key, shown, std::move(pixels)});
        }
        return {parts_.front().pixels.get(), shown.x, shown.y};
    }
    if (const Kept* kept = frames_.Find(key)) {
        kept->drawn = frame_;
        return {kept->frame.get()};
    }
    if (!askedBefore) {
        asked_.push_back({key, shown});
        return asDrawn;
    }
    std::shared_ptr<Texture> made = StretchPicture(picture, source, width, height, stretch);
    const Texture* frame = made.get();
    LetGoOfEarlierStages(key);
    frames_.Add(key, {std::move(made), picture.Life(), frame_},
                frame ? static_cast<std::size_t>(width) * height * 4 : 0);
    return {frame};
}

void ScaledFrames::LetGoOfEarlierStages(const Key& key) {
    const SDL_Rect part{key.x, key.y, key.sourceWidth, key.sourceHeight};
    frames_.EraseIf([&](const Key& other, const Kept& kept) {
        const SDL_Rect otherPart{other.x, other.y, other.sourceWidth, other.sourceHeight};
        return other.copy == key.copy && kept.drawn != frame_ && SDL_HasIntersection(&part, &otherPart);
    });
}

void ScaledFrames::EndFrame() {
    EndKeepingFrame(parts_, askedBefore_, asked_);
    LetGoOfGone(frames_, goneSeen_);
    ++frame_;
}

} // namespace engine
