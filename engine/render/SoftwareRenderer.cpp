#include "engine/render/SoftwareRenderer.h"

#include "engine/log/Log.h"
#include "engine/render/PartStretch.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <algorithm>
#include <bit>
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

// Pixels go four at a time, as one 16-byte vector: GCC and Clang work such vectors lane by lane with the
// processor's vector instructions at any optimisation level, so a row takes a quarter of the steps (and
// the sanitizer build checks one access for four pixels instead of one for each byte).
using Quad = std::uint32_t __attribute__((vector_size(16)));  // four 32-bit pixels
using Pairs = std::uint16_t __attribute__((vector_size(16))); // the same bytes as eight 16-bit lanes
constexpr int kQuad = 4;

inline Quad Load(const void* at) {
    Quad quad;
    std::memcpy(&quad, at, sizeof quad);
    return quad;
}

inline void Store(void* at, Quad quad) {
    std::memcpy(at, &quad, sizeof quad);
}

// x / 255 rounded down in each lane, for x up to 65,534 (products of two channels are at most 65,025).
template <class Lanes> inline Lanes Div255(Lanes x) {
    return (x + 1u + (x >> 8)) >> 8;
}

// Both 16-bit halves of each lane set to `value` (at most 255).
inline Quad Twice(Quad value) {
    return value | (value << 16);
}

// Each byte of four pixels times its factor / 255, rounded down, plus `added` (each byte at most 255 - what
// the product leaves). Bytes 0 and 2 of a pixel take the two halves of its lane of `even`, bytes 1 and 3
// those of `odd`; worked as 16-bit pairs, which no product of two bytes carries out of.
inline Quad ScaleAdd(Quad d, Quad even, Quad odd, Quad added) {
    const Pairs low = Div255(std::bit_cast<Pairs>(d & 0x00FF00FFu) * std::bit_cast<Pairs>(even));
    const Pairs high = Div255(std::bit_cast<Pairs>((d >> 8) & 0x00FF00FFu) * std::bit_cast<Pairs>(odd));
    return (std::bit_cast<Quad>(low) | (std::bit_cast<Quad>(high) << 8)) + added;
}

// The picture's RGBA pixels (each read as a little-endian word) as the target's ARGB words.
inline Quad Argb(Quad rgba) {
    return (rgba & 0xFF00FF00u) | ((rgba & 0xFFu) << 16) | ((rgba >> 16) & 0xFFu);
}

// Whether all four pixels (RGBA, read as little-endian words: alpha in the top byte) are clear, or opaque.
inline bool AllClear(Quad rgba) {
    return ((rgba[0] | rgba[1] | rgba[2] | rgba[3]) >> 24) == 0u;
}

inline bool AllOpaque(Quad rgba) {
    return ((rgba[0] & rgba[1] & rgba[2] & rgba[3]) >> 24) == 0xFFu;
}

// Gives `count` target pixels `step(picture, target)` four at a time: the four picture pixels from `from`
// (RGBA; none without a picture) and the four target pixels as they are. The last one to three pixels
// go through copies padded to four.
template <class Step> inline void EachQuad(const std::uint8_t* from, std::uint32_t* to, int count, Step step) {
    int x = 0;
    for (; x + kQuad <= count; x += kQuad) {
        Store(to + x, step(from ? Load(from + x * 4) : Quad{}, Load(to + x)));
    }
    if (x == count) {
        return;
    }
    const auto bytes = static_cast<std::size_t>(count - x) * 4;
    std::uint8_t picture[sizeof(Quad)] = {};
    std::uint8_t target[sizeof(Quad)] = {};
    if (from) {
        std::memcpy(picture, from + x * 4, bytes);
    }
    std::memcpy(target, to + x, bytes);
    Store(target, step(Load(picture), Load(target)));
    std::memcpy(to + x, target, bytes);
}

// SDL's unmodulated blend of a picture with alpha: red and blue worked together, green alone, each moved
// towards the picture by alpha / 256; the alpha grows by what is left times alpha's complement / 256.
// Clear pixels leave the target as it is and opaque ones replace it.
void BlendRow(const std::uint8_t* from, std::uint32_t* to, int count) {
    EachQuad(from, to, count, [](Quad rgba, Quad d) {
        // Four clear or four opaque pixels at once: the parts of a picture around and inside its shapes.
        if (AllClear(rgba)) {
            return d;
        }
        const Quad s = Argb(rgba);
        if (AllOpaque(rgba)) {
            return s;
        }
        const Quad alpha = s >> 24;
        const Quad s1 = s & 0xFF00FFu;
        Quad d1 = d & 0xFF00FFu;
        d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xFF00FFu;
        const Quad s2 = s & 0xFF00u;
        Quad d2 = d & 0xFF00u;
        d2 = (d2 + ((s2 - d2) * alpha >> 8)) & 0xFF00u;
        const Quad kept = alpha + ((d >> 24) * (alpha ^ 0xFFu) >> 8);
        return alpha == 0u ? d : (alpha == 255u ? s : (d1 | d2 | (kept << 24)));
    });
}

// SDL's copy and blend under colour or alpha modulation: each channel times its factor / 255 (rounded
// down); blending then premultiplies the colour by the alpha and adds what is below times (255 - alpha)
// / 255. Without blending the picture's (modulated) pixels replace what is below.
void ModulatedRow(const std::uint8_t* from, std::uint32_t* to, int count, SDL_Color tint, bool blend) {
    // The factors of the picture's bytes: red and blue, then green and alpha.
    const Quad redBlue = Quad{} + (tint.r | (static_cast<std::uint32_t>(tint.b) << 16));
    const Quad greenAlpha = Quad{} + (tint.g | (static_cast<std::uint32_t>(tint.a) << 16));
    EachQuad(from, to, count, [&](Quad rgba, Quad d) {
        if (blend && AllClear(rgba)) {
            return d;
        }
        const Quad s = Argb(ScaleAdd(rgba, redBlue, greenAlpha, Quad{}));
        if (!blend || (tint.a == 255 && AllOpaque(rgba))) {
            return s;
        }
        const Quad a = s >> 24;
        const Quad premultiplied = (ScaleAdd(s, Twice(a), Twice(a), Quad{}) & 0x00FFFFFFu) | (a << 24);
        const Quad inverse = Twice(255u - a);
        // Clear pixels leave what is below as it is (each channel times 255 / 255).
        return a == 0u ? d : (a == 255u ? s : ScaleAdd(d, inverse, inverse, premultiplied));
    });
}

// The picture's pixels as they are.
void CopyRow(const std::uint8_t* from, std::uint32_t* to, int count) {
    EachQuad(from, to, count, [](Quad rgba, Quad) { return Argb(rgba); });
}

// One row of picture pixels onto the target with the arithmetic of SDL's scaling blitters (`exact`) or of
// its plain copies and blends.
void PaintRow(const std::uint8_t* from, std::uint32_t* to, int count, SDL_Color tint, bool blend, bool exact) {
    const bool modulated = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    if (exact && !blend && !modulated) {
        CopyRow(from, to, count); // the exact copy of an untinted picture is the picture
    } else if (modulated || exact) {
        ModulatedRow(from, to, count, tint, blend);
    } else if (blend) {
        BlendRow(from, to, count);
    } else {
        CopyRow(from, to, count);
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
    // rounded down.
    const std::uint32_t a = color.a;
    const Quad added =
        Quad{} + ((a << 24) | (Div255(color.r * a) << 16) | (Div255(color.g * a) << 8) | Div255(color.b * a));
    const Quad inverse = Twice(Quad{} + (255u - a));
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        EachQuad(nullptr, Row(y) + rect.x, rect.w,
                 [&](Quad, Quad below) { return ScaleAdd(below, inverse, inverse, added); });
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
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        const std::uint8_t* from =
            picture.Pixels().data() +
            (static_cast<std::size_t>(rows.y + y - top) * picture.Width() + rows.x + (shown.x - left)) * 4;
        PaintRow(from, Row(y) + shown.x, shown.w, tint, blend, exact);
    }
    return true;
}

bool SoftwareRenderer::FillSolid(const Texture& picture, const SDL_Rect& at, SDL_Color tint, bool blend, bool exact) {
    std::uint32_t rgba;
    if (!picture.IsSolid(rgba)) {
        return false;
    }
    // Each channel of the colour under the tint, as the modulated blends take it (times the tint / 255).
    const SDL_Color colour{static_cast<std::uint8_t>(Div255((rgba & 0xFFu) * tint.r)),
                           static_cast<std::uint8_t>(Div255((rgba >> 8 & 0xFFu) * tint.g)),
                           static_cast<std::uint8_t>(Div255((rgba >> 16 & 0xFFu) * tint.b)),
                           static_cast<std::uint8_t>(Div255((rgba >> 24) * tint.a))};
    const bool modulated = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    // The modulated blend of one colour is the translucent fill's arithmetic; the plain blend only agrees
    // with it where the colour is clear or opaque, and a copy only where it is opaque.
    const bool clearOrOpaque = colour.a == 0 || colour.a == 255;
    if (!(blend ? clearOrOpaque || modulated || exact : colour.a == 255)) {
        return false;
    }
    SDL_Rect area;
    SDL_Rect shown;
    if (!DrawableArea(area)) {
        return false;
    }
    if (colour.a == 255 && SDL_IntersectRect(&at, &area, &shown)) {
        const std::uint32_t argb = 0xFF000000u | colour.r << 16 | colour.g << 8 | colour.b;
        for (int y = shown.y; y < shown.y + shown.h; ++y) {
            std::fill_n(Row(y) + shown.x, shown.w, argb);
        }
        return true;
    }
    const SDL_FRect screen{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
                           static_cast<float>(at.h)};
    return FillTranslucent(screen, colour);
}

void SoftwareRenderer::Present() {
    scaled_.EndFrame();
    SdlRenderer::Present();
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
    if (FillSolid(picture, at, tint, blend, onePass)) {
        return true;
    }
    const ScaledFrames::Stretch stretch = !point    ? ScaledFrames::Stretch::Smooth
                                          : onePass ? ScaledFrames::Stretch::NearestInOnePass
                                                    : ScaledFrames::Stretch::Nearest;
    // The part of the frame that shows, in the frame's own pixels.
    SDL_Rect shown;
    SDL_IntersectRect(&at, &area, &shown);
    shown.x -= at.x;
    shown.y -= at.y;
    const ScaledFrames::Frame frame = scaled_.Find(picture, copy, source, at.w, at.h, stretch, shown);
    if (frame.asDrawn) {
        // Stretched a row at a time straight onto the target: a zooming picture takes a new size each frame.
        if (blend && tint.a == 0) {
            return true;
        }
        PartStretch part(picture.Pixels().data(), picture.Width(), source, at.w, at.h, !point, shown);
        rowPixels_.resize(static_cast<std::size_t>(shown.w) * 4);
        // Rows made of the picture's clear rows alone are clear, and blended they change nothing.
        const std::vector<Texture::RowBand>& bands = picture.RowBands();
        const auto clear = [&bands](int row) {
            const auto band = std::find_if(bands.begin(), bands.end(),
                                           [row](const Texture::RowBand& one) { return row < one.y + one.height; });
            return band != bands.end() && band->kind == Texture::RowKind::Clear;
        };
        for (int y = 0; y < shown.h; ++y) {
            const auto [upper, lower] = part.PictureRows(y);
            if (blend && clear(upper) && clear(lower)) {
                continue;
            }
            part.Row(y, rowPixels_.data());
            PaintRow(rowPixels_.data(), Row(at.y + shown.y + y) + at.x + shown.x, shown.w, tint, blend, onePass);
        }
        return true;
    }
    if (!frame.picture) {
        return false;
    }
    // Clear rows change nothing; opaque rows under an opaque tint replace what is below, as a copy does.
    const int width = frame.picture->Width();
    for (const Texture::RowBand& band : frame.picture->RowBands()) {
        if (band.kind == Texture::RowKind::Clear) {
            continue;
        }
        const bool cover = band.kind == Texture::RowKind::Opaque && tint.a == 255;
        BlendRows(*frame.picture, {0, band.y, width, band.height}, at.x + frame.x, at.y + frame.y + band.y, tint,
                  blend && !cover, onePass);
    }
    return true;
}

} // namespace engine
