#include "engine/render/SoftwareRenderer.h"

#include "engine/log/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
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

bool SoftwareRenderer::DrawableArea(SDL_Rect& area) {
    SDL_Renderer* renderer = Handle();
    if (!renderer || !surface_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    // What SDL has queued lands first.
    SDL_RenderFlush(renderer);
    area = {0, 0, surface_->w, surface_->h};
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        SDL_IntersectRect(&area, &clip, &area);
    }
    return true;
}

std::uint32_t* SoftwareRenderer::Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                            static_cast<std::size_t>(y) * surface_->pitch);
}

namespace {

// x / 255 rounded down, for x up to 65,534 (products of two channels are at most 65,025).
constexpr std::uint32_t Div255(std::uint32_t x) {
    return (x + 1u + (x >> 8)) >> 8;
}

// The same for two 16-bit lanes at once (bits 0-15 and 16-31), each at most 65,025: no lane carries into
// the other.
constexpr std::uint32_t Div255Pair(std::uint32_t x) {
    return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// The picture's RGBA bytes (read as one little-endian word) as the target's ARGB word.
inline std::uint32_t Argb(const std::uint8_t* rgba) {
    std::uint32_t word;
    std::memcpy(&word, rgba, sizeof word);
    return (word & 0xFF00FF00u) | ((word & 0xFFu) << 16) | ((word >> 16) & 0xFFu);
}

// Each channel of `d` (ARGB) times `factor` / 255, rounded down, plus `added` (ARGB, each channel at most
// 255 - what the product leaves).
inline std::uint32_t ScaleAdd(std::uint32_t d, std::uint32_t factor, std::uint32_t added) {
    const std::uint32_t rb = Div255Pair((d & 0x00FF00FFu) * factor);
    const std::uint32_t ag = Div255Pair(((d >> 8) & 0x00FF00FFu) * factor);
    return (rb | (ag << 8)) + added;
}

// SDL's unmodulated blend of a picture with alpha: red and blue worked together, green alone, each moved
// towards the picture by alpha / 256; the alpha grows by what is left times alpha's complement / 256.
// Clear pixels leave the target as it is and opaque ones replace it.
void BlendRow(const std::uint8_t* from, std::uint32_t* to, int count) {
    for (int x = 0; x < count; ++x) {
        const std::uint32_t s = Argb(from + x * 4);
        const std::uint32_t alpha = s >> 24;
        if (alpha == 0) {
            continue;
        }
        if (alpha == 255) {
            to[x] = s;
            continue;
        }
        const std::uint32_t d = to[x];
        const std::uint32_t s1 = s & 0xFF00FFu;
        std::uint32_t d1 = d & 0xFF00FFu;
        d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xFF00FFu;
        const std::uint32_t s2 = s & 0xFF00u;
        std::uint32_t d2 = d & 0xFF00u;
        d2 = (d2 + ((s2 - d2) * alpha >> 8)) & 0xFF00u;
        const std::uint32_t kept = alpha + ((d >> 24) * (alpha ^ 0xFFu) >> 8);
        to[x] = d1 | d2 | (kept << 24);
    }
}

// SDL's copy and blend under colour or alpha modulation: each channel times its factor / 255 (rounded
// down); blending then premultiplies the colour by the alpha and adds what is below times (255 - alpha)
// / 255. Without blending the picture's (modulated) pixels replace what is below.
void ModulatedRow(const std::uint8_t* from, std::uint32_t* to, int count, SDL_Color tint, bool blend) {
    const std::uint32_t mr = tint.r, mg = tint.g, mb = tint.b, ma = tint.a;
    for (int x = 0; x < count; ++x) {
        const std::uint8_t* p = from + x * 4;
        const std::uint32_t a = Div255(p[3] * ma);
        // Clear pixels leave what is below as it is (each channel times 255 / 255).
        if (blend && a == 0) {
            continue;
        }
        std::uint32_t r = Div255(p[0] * mr);
        std::uint32_t g = Div255(p[1] * mg);
        std::uint32_t b = Div255(p[2] * mb);
        if (!blend || a == 255) {
            to[x] = (a << 24) | (r << 16) | (g << 8) | b;
            continue;
        }
        r = Div255(r * a);
        g = Div255(g * a);
        b = Div255(b * a);
        to[x] = ScaleAdd(to[x], 255u - a, (a << 24) | (r << 16) | (g << 8) | b);
    }
}

// The picture's pixels as they are.
void CopyRow(const std::uint8_t* __restrict from, std::uint32_t* __restrict to, int count) {
    for (int x = 0; x < count; ++x) {
        to[x] = Argb(from + x * 4);
    }
}

} // namespace

bool SoftwareRenderer::FillTranslucent(const SDL_FRect& screen, SDL_Color color) {
    SDL_Rect area;
    if (!DrawableArea(area)) {
        return false;
    }
    // The rectangle as SDL takes it: whole pixels from the corner, at least one each way, inside the clip.
    SDL_Rect rect{static_cast<int>(screen.x), static_cast<int>(screen.y), std::max(static_cast<int>(screen.w), 1),
                  std::max(static_cast<int>(screen.h), 1)};
    // A clear colour leaves every pixel as it is (each channel times 255 / 255); clear covers over the whole
    // screen are drawn every frame.
    if (color.a == 0 || !SDL_IntersectRect(&rect, &area, &rect)) {
        return true;
    }
    // SDL's blend: the colour premultiplied by its alpha, plus each channel below times (255 - alpha) / 255,
    // rounded down. Byte by byte in 16-bit steps, 16 bytes (4 pixels: blue, green, red, alpha) at a time, so
    // that the compiler does the steps many at once.
    const std::uint32_t a = color.a;
    const std::uint16_t inverse = static_cast<std::uint16_t>(255u - a);
    const std::uint8_t channel[4] = {static_cast<std::uint8_t>(Div255(color.b * a)),
                                     static_cast<std::uint8_t>(Div255(color.g * a)),
                                     static_cast<std::uint8_t>(Div255(color.r * a)), static_cast<std::uint8_t>(a)};
    std::uint8_t added[16];
    for (int k = 0; k < 16; ++k) {
        added[k] = channel[k & 3];
    }
    auto blend = [inverse](std::uint8_t below, std::uint8_t add) {
        const auto product = static_cast<std::uint16_t>(below * inverse);
        return static_cast<std::uint8_t>((static_cast<std::uint16_t>(product + 1u + (product >> 8)) >> 8) + add);
    };
    const int count = rect.w * 4;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        auto* bytes = reinterpret_cast<std::uint8_t*>(Row(y) + rect.x);
        int i = 0;
        for (; i + 16 <= count; i += 16) {
            for (int k = 0; k < 16; ++k) {
                bytes[i + k] = blend(bytes[i + k], added[k]);
            }
        }
        for (; i < count; ++i) {
            bytes[i] = blend(bytes[i], added[i & 3]);
        }
    }
    return true;
}

bool SoftwareRenderer::DrawRows(const Texture& picture, const SDL_Rect& rows, int left, int top, SDL_Color tint,
                                bool blend) {
    return BlendRows(picture, rows, left, top, tint, blend, false);
}

bool SoftwareRenderer::BlendRows(const Texture& picture, const SDL_Rect& rows, int left, int top, SDL_Color tint,
                                 bool blend, bool exact) {
    SDL_Rect area;
    if (!DrawableArea(area)) {
        return false;
    }
    SDL_Rect shown{left, top, rows.w, rows.h};
    // Blended under a clear tint, every pixel is clear and leaves the target as it is.
    if ((blend && tint.a == 0) || !SDL_IntersectRect(&shown, &area, &shown)) {
        return true;
    }
    const bool modulated = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        const std::uint8_t* from =
            picture.Pixels().data() +
            (static_cast<std::size_t>(rows.y + y - top) * picture.Width() + rows.x + (shown.x - left)) * 4;
        std::uint32_t* to = Row(y) + shown.x;
        if (exact && !blend && !modulated) {
            CopyRow(from, to, shown.w); // the exact copy of an untinted picture is the picture
        } else if (modulated || exact) {
            ModulatedRow(from, to, shown.w, tint, blend);
        } else if (blend) {
            BlendRow(from, to, shown.w);
        } else {
            CopyRow(from, to, shown.w);
        }
    }
    return true;
}

bool SoftwareRenderer::DrawScaled(const Texture& picture, std::uint64_t copy, const SDL_Rect& source,
                                  const SDL_Rect& at, bool point, SDL_Color tint, bool blend) {
    // At its own size SDL blits the part as it is, wherever it lies.
    if (at.w == source.w && at.h == source.h) {
        return DrawRows(picture, source, at.x, at.y, tint, blend);
    }
    SDL_Rect area;
    SDL_Rect inside;
    if (!DrawableArea(area)) {
        return false;
    }
    const SDL_Rect target{0, 0, surface_->w, surface_->h};
    const bool pastTheEdge = !SDL_IntersectRect(&at, &target, &inside) || !SDL_RectEquals(&inside, &at);
    const bool withinTheClip = SDL_IntersectRect(&at, &area, &inside) && SDL_RectEquals(&inside, &at);
    if (!pastTheEdge && !withinTheClip) {
        return false;
    }
    if (!SDL_HasIntersection(&at, &area)) {
        return true; // nothing of it shows
    }
    // Past the target's edge SDL stretches the whole picture apart and then blends it unscaled; inside,
    // a smooth picture goes the same way, and a sharp one is stretched and blended in one pass.
    const bool onePass = point && !pastTheEdge;
    const ScaledFrames::Stretch stretch = !point    ? ScaledFrames::Stretch::Smooth
                                          : onePass ? ScaledFrames::Stretch::NearestInOnePass
                                                    : ScaledFrames::Stretch::Nearest;
    const Texture* frame = scaled_.Find(picture, copy, source, at.w, at.h, stretch);
    if (!frame) {
        return false;
    }
    // Clear rows change nothing; opaque rows under an opaque tint replace what is below, as a copy does.
    for (const Texture::RowBand& band : frame->RowBands()) {
        if (band.kind == Texture::RowKind::Clear) {
            continue;
        }
        const bool cover = band.kind == Texture::RowKind::Opaque && tint.a == 255;
        BlendRows(*frame, {0, band.y, at.w, band.height}, at.x, at.y + band.y, tint, blend && !cover, onePass);
    }
    return true;
}

} // namespace engine
