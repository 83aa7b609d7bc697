#include "engine/render/TurnedFrames.h"

#include "engine/log/Log.h"
#include "engine/render/FrameKeeping.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <vector>

namespace engine {

namespace {

// Opaque magenta (ARGB): the ground of the pass that finds where the turned frame lands. A turned white
// picture never gives it.
constexpr Uint32 kMarker = 0xFFFF00FFu;

enum class Pass { Colours, Alpha, White };

// The picture's pixels without alpha (XRGB) for one pass: its colours (flat white for a silhouette, as the
// renderer's silhouette copy has them), its alpha as grey, or plain white. SDL copies a turned picture
// without alpha exactly, and turns each channel on its own, so the colour and alpha passes together give
// what turning the picture with its alpha gives.
std::vector<Uint32> PassPixels(const Texture& picture, bool silhouette, Pass pass) {
    const std::vector<std::uint8_t>& rgba = picture.Pixels();
    std::vector<Uint32> pixels(rgba.size() / 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint8_t* p = rgba.data() + i * 4;
        Uint32 r = p[0], g = p[1], b = p[2];
        if (pass == Pass::White || (pass == Pass::Colours && silhouette)) {
            r = g = b = 255;
        } else if (pass == Pass::Alpha) {
            r = g = b = p[3];
        }
        pixels[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
    return pixels;
}

struct Surface {
    explicit Surface(SDL_Surface* made) : surface(made) {}
    ~Surface() { SDL_FreeSurface(surface); }
    Uint32 At(int x, int y) const {
        return static_cast<const Uint32*>(surface->pixels)[static_cast<std::size_t>(y) * (surface->pitch / 4) + x];
    }
    SDL_Surface* surface;
};

// Margin around the turned quad in the off-screen target: SDL places a turned draw from whole pixels and
// rounds its turned box outwards.
constexpr int kMargin = 4;

// Where the quad of `width` x `height` turned by `degrees` about `center` reaches, from the quad's corner,
// either way round (the two senses differ only for a centre off the middle).
struct Reach {
    float left, top, right, bottom;
};

Reach TurnedReach(float width, float height, double degrees, SDL_FPoint center) {
    const double radians = degrees * (std::numbers::pi / 180.0);
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    Reach reach{center.x, center.y, center.x, center.y};
    for (const float x : {0.0f, width}) {
        for (const float y : {0.0f, height}) {
            const double dx = x - center.x;
            const double dy = y - center.y;
            for (const double sense : {1.0, -1.0}) {
                const auto tx = static_cast<float>(center.x + dx * c - dy * s * sense);
                const auto ty = static_cast<float>(center.y + dx * s * sense + dy * c);
                reach = {std::min(reach.left, tx), std::min(reach.top, ty), std::max(reach.right, tx),
                         std::max(reach.bottom, ty)};
            }
        }
    }
    return reach;
}

} // namespace

std::size_t TurnedFrames::KeyHash::operator()(const Key& key) const {
    std::size_t seed = std::hash<std::uint64_t>()(key.picture * 2 + (key.silhouette ? 1 : 0));
    for (const std::size_t part :
         {std::hash<int>()(key.sourceX), std::hash<int>()(key.sourceY), std::hash<int>()(key.sourceWidth),
          std::hash<int>()(key.sourceHeight), std::hash<float>()(key.width), std::hash<float>()(key.height),
          std::hash<float>()(key.offsetX), std::hash<float>()(key.offsetY), std::hash<int>()(key.degrees),
          std::hash<float>()(key.centerX), std::hash<float>()(key.centerY),
          std::hash<int>()(key.flip * 4 + key.scaleMode)}) {
        seed ^= part + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
    }
    return seed;
}

TurnedFrames::Frame TurnedFrames::Make(SDL_Renderer* renderer, const Draw& draw, const Key& key,
                                       SDL_ScaleMode scaleMode, bool strips) {
    // The target holds the turned quad at this angle with a margin all round.
    const Reach reach = TurnedReach(key.width, key.height, draw.angle, draw.center);
    const int originX = std::max(kMargin, static_cast<int>(std::ceil(-reach.left)) + kMargin);
    const int originY = std::max(kMargin, static_cast<int>(std::ceil(-reach.top)) + kMargin);
    const int sideX = originX + static_cast<int>(std::ceil(reach.right)) + kMargin;
    const int sideY = originY + static_cast<int>(std::ceil(reach.bottom)) + kMargin;
    Surface target(SDL_CreateRGBSurfaceWithFormat(0, sideX, sideY, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* turner = target.surface ? SDL_CreateSoftwareRenderer(target.surface) : nullptr;
    if (!turner) {
        Log::Error(std::string("[Renderer] - cannot turn a picture off screen: ") + SDL_GetError());
        return {};
    }
    const SDL_FRect at{static_cast<float>(originX) + key.offsetX, static_cast<float>(originY) + key.offsetY, key.width,
                       key.height};
    auto turn = [&](Pass pass, Uint32 ground) {
        SDL_Texture* texture = SDL_CreateTexture(turner, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                                 draw.picture->Width(), draw.picture->Height());
        if (!texture) {
            return false;
        }
        const std::vector<Uint32> pixels = PassPixels(*draw.picture, draw.silhouette, pass);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), draw.picture->Width() * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture, scaleMode);
        SDL_FillRect(target.surface, nullptr, ground);
        const bool drawn =
            SDL_RenderCopyExF(turner, texture, &draw.source, &at, draw.angle, &draw.center, draw.flip) == 0 &&
            SDL_RenderFlush(turner) == 0;
        SDL_DestroyTexture(texture);
        return drawn;
    };

    SDL_Rect place{};
    if (turn(Pass::White, kMarker)) {
        // Where the turned frame landed: everything the marker ground no longer shows.
        int left = sideX, right = -1, top = sideY, bottom = -1;
        for (int y = 0; y < sideY; ++y) {
            for (int x = 0; x < sideX; ++x) {
                if (target.At(x, y) != kMarker) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        if (right >= 0) {
            place = {left - originX, top - originY, right - left + 1, bottom - top + 1};
        }
    }
    // The frame's alpha, and the columns of each row that are not clear; then its colours, read straight
    // from the target into each piece (a large frame's full colours would be as large as the target).
    std::vector<std::uint8_t> alpha;
    std::vector<std::pair<int, int>> shown;
    if (place.w > 0 && turn(Pass::Alpha, 0)) {
        alpha.resize(static_cast<std::size_t>(place.w) * place.h);
        shown.assign(static_cast<std::size_t>(place.h), {place.w, -1});
        for (int y = 0; y < place.h; ++y) {
            for (int x = 0; x < place.w; ++x) {
                const auto value =
                    static_cast<std::uint8_t>((target.At(originX + place.x + x, originY + place.y + y) >> 16) & 0xFF);
                alpha[static_cast<std::size_t>(y) * place.w + x] = value;
                if (value != 0) {
                    shown[y] = {std::min(shown[y].first, x), x};
                }
            }
        }
    }
    Frame frame;
    if (!alpha.empty() && turn(Pass::Colours, 0)) {
        // The frame in the format SDL turns the picture in: the copy's own (RGBA) when it turns the whole of
        // it at its size, which is what is kept here, so that it blends through the same blitter.
        const bool whole = draw.source.x == 0 && draw.source.y == 0 && draw.source.w == draw.picture->Width() &&
                           draw.source.h == draw.picture->Height() && key.width == static_cast<float>(draw.source.w) &&
                           key.height == static_cast<float>(draw.source.h);
        const Uint32 format = whole ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_ARGB8888;
        SDL_PixelFormat* layout = SDL_AllocFormat(format);
        // One piece for the whole frame, or a strip for each run of rows cut to their columns that show.
        const int rows = strips ? kStripRows : place.h;
        std::vector<Uint32> pixels;
        for (int y = 0; layout && y < place.h; y += rows) {
            SDL_Rect piece{0, y, place.w, std::min(rows, place.h - y)};
            if (strips) {
                int first = place.w;
                int last = -1;
                for (int row = piece.y; row < piece.y + piece.h; ++row) {
                    first = std::min(first, shown[row].first);
                    last = std::max(last, shown[row].second);
                }
                if (last < first) {
                    continue; // clear rows draw nothing
                }
                piece.x = first;
                piece.w = last - first + 1;
            }
            pixels.resize(static_cast<std::size_t>(piece.w) * piece.h);
            for (int row = 0; row < piece.h; ++row) {
                for (int column = 0; column < piece.w; ++column) {
                    const int x = piece.x + column;
                    const int y = piece.y + row;
                    const Uint32 colour = target.At(originX + place.x + x, originY + place.y + y);
                    pixels[static_cast<std::size_t>(row) * piece.w + column] =
                        SDL_MapRGBA(layout, static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                                    static_cast<Uint8>(colour), alpha[static_cast<std::size_t>(y) * place.w + x]);
                }
            }
            SDL_Texture* made = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, piece.w, piece.h);
            if (!made) {
                frame.clear();
                break;
            }
            SDL_UpdateTexture(made, nullptr, pixels.data(), piece.w * 4);
            SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
            frame.push_back({std::shared_ptr<SDL_Texture>(made, SDL_DestroyTexture),
                             {place.x + piece.x, place.y + piece.y, piece.w, piece.h}});
        }
        SDL_FreeFormat(layout);
    }
    SDL_DestroyRenderer(turner);
    return frame;
}

std::size_t TurnedFrames::Bytes(const Frame& frame) {
    std::size_t bytes = 0;
    for (const Piece& piece : frame) {
        bytes += static_cast<std::size_t>(piece.place.w) * piece.place.h * 4;
    }
    return bytes;
}

bool TurnedFrames::Submit(SDL_Renderer* renderer, const Draw& draw) {
    const SDL_ScaleMode scaleMode =
        draw.picture->Filter() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    const int width = static_cast<int>(draw.screen.w);
    const int height = static_cast<int>(draw.screen.h);
    const bool scaled =
        draw.screen.w != static_cast<float>(draw.source.w) || draw.screen.h != static_cast<float>(draw.source.h);
    if (width <= 0 || height <= 0) {
        return false;
    }
    const Key key{draw.picture->Serial(),
                  draw.silhouette,
                  draw.source.x,
                  draw.source.y,
                  draw.source.w,
                  draw.source.h,
                  draw.screen.w,
                  draw.screen.h,
                  scaled ? draw.screen.x - std::floor(draw.screen.x) : 0.0f,
                  scaled ? draw.screen.y - std::floor(draw.screen.y) : 0.0f,
                  static_cast<int>(draw.angle),
                  draw.center.x,
                  draw.center.y,
                  static_cast<int>(draw.flip),
                  static_cast<int>(scaleMode)};
    // A long bar turned across the screen is mostly clear pixels: too large a frame for the budget.
    const Reach reach = TurnedReach(key.width, key.height, draw.angle, draw.center);
    const bool large = static_cast<std::size_t>(width) * height * 8 > kMaxBytes / 4 ||
                       static_cast<double>(reach.right - reach.left) * (reach.bottom - reach.top) * 4.0 > kMaxBytes / 4;
    const Frame* frame = nullptr;
    if (large) {
        const auto kept = std::find_if(large_.begin(), large_.end(), [&](const Large& one) { return one.key == key; });
        if (kept != large_.end()) {
            kept->drawn = true;
            std::rotate(large_.begin(), kept, kept + 1);
            frame = &large_.front().frame;
        }
    } else if (const Kept* kept = frames_.Find(key)) {
        frame = &kept->frame;
    }
    if (!frame) {
        // A draw SDL turns only once (a picture growing or turning frame by frame) is not worth a frame.
        if ((scaled || large) && std::find(askedBefore_.begin(), askedBefore_.end(), key) == askedBefore_.end()) {
            asked_.push_back(key);
            return false;
        }
        Frame made = Make(renderer, draw, key, scaleMode, large);
        if (large) {
            if (large_.size() == kMostLarge) {
                large_.pop_back();
            }
            large_.insert(large_.begin(), {key, std::move(made)});
            frame = &large_.front().frame;
        } else {
            const std::size_t bytes = Bytes(made);
            frames_.Add(key, {std::move(made), draw.picture->Life()}, bytes);
            frame = &frames_.Find(key)->frame;
        }
    }
    if (!frame || frame->empty()) {
        return false;
    }
    for (const Piece& piece : *frame) {
        SDL_Texture* texture = piece.texture.get();
        SDL_SetTextureColorMod(texture, draw.tint.r, draw.tint.g, draw.tint.b);
        SDL_SetTextureAlphaMod(texture, draw.tint.a);
        // SDL places a turned draw from the whole-pixel corner of its quad.
        const SDL_Rect at{static_cast<int>(draw.screen.x) + piece.place.x,
                          static_cast<int>(draw.screen.y) + piece.place.y, piece.place.w, piece.place.h};
        if (SDL_RenderCopy(renderer, texture, nullptr, &at) != 0) {
            return false;
        }
    }
    return true;
}

void TurnedFrames::EndFrame() {
    EndKeepingFrame(large_, askedBefore_, asked_);
    LetGoOfGone(frames_, goneSeen_);
}

void TurnedFrames::Clear() {
    frames_.Clear();
    large_.clear();
    askedBefore_.clear();
    asked_.clear();
}

} // namespace engine
