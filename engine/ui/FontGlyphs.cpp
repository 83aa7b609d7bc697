// Font's glyph pictures: each glyph drawn once per face, size and style, cropped to its ink and named so
// that the atlas packs the glyphs of one face and size together; lines are placed as the font library
// places a run.
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "engine/core/BoundedCache.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFaces.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>

namespace engine {

using namespace font_detail;

namespace {

// Cached glyphs: at most this many, and at most this many bytes of pixels.
constexpr std::size_t kMaxGlyphs = 4096;
constexpr std::size_t kMaxGlyphBytes = 16u << 20;

// One glyph as a run places it.
struct GlyphShape {
    std::shared_ptr<Texture> picture; // none for a blank
    int left = 0;                     // the picture's left edge from the pen
    int top = 0;                      // its top row from the face's line top
    int advance = 0;                  // how far the pen moves
    int minx = 0;                     // the outline's left edge from the pen (negative: it reaches back)
};

using GlyphKey = std::pair<TTF_Font*, char32_t>;
struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& key) const {
        return std::hash<const void*>()(key.first) ^ (std::hash<char32_t>()(key.second) * 0x9E3779B97F4A7C15ull);
    }
};

struct Glyphs {
    BoundedCache<GlyphKey, GlyphShape, GlyphKeyHash> shapes{kMaxGlyphs, kMaxGlyphBytes};
    // What bold adds to each glyph's advance, which a run does not add (see Advance).
    std::map<TTF_Font*, int> overhangs;
};

Glyphs& Cache() {
    static Glyphs glyphs;
    return glyphs;
}

// The font library's advance of a bold glyph includes its widening, while inside a run each glyph moves the
// pen by the plain advance: the difference is measured once per font on a glyph pair that does not join.
int Overhang(TTF_Font* font) {
    auto& overhangs = Cache().overhangs;
    if (auto it = overhangs.find(font); it != overhangs.end()) {
        return it->second;
    }
    int overhang = 0;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    int one = 0, two = 0, height = 0;
    if (TTF_GlyphIsProvided32(font, 'n') && TTF_GlyphMetrics32(font, 'n', &minx, &maxx, &miny, &maxy, &advance) == 0 &&
        TTF_SizeUTF8(font, "n", &one, &height) == 0 && TTF_SizeUTF8(font, "nn", &two, &height) == 0) {
        overhang = advance - (two - one);
    }
    overhangs[font] = overhang;
    return overhang;
}

// Which face, size and style a font is: the name of its glyphs' atlas group.
std::string GroupOf(TTF_Font* font) {
    Fonts& fonts = State();
    for (const Face* face : {&fonts.main, &fonts.fallback}) {
        for (const auto& [key, opened] : face->open) {
            if (opened.font == font) {
                return "glyph:" + std::string(face == &fonts.main ? "main" : "fallback") + ":" +
                       std::to_string(key.first) + (key.second ? "b" : "");
            }
        }
    }
    return "glyph:";
}

GlyphShape Draw(TTF_Font* font, char32_t c) {
    GlyphShape shape;
    int maxx = 0, miny = 0, maxy = 0;
    if (TTF_GlyphMetrics32(font, c, &shape.minx, &maxx, &miny, &maxy, &shape.advance) != 0) {
        return shape;
    }
    shape.advance -= Overhang(font);
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(drawn);
    if (!rgba) {
        return shape;
    }
    auto alpha = [rgba](int x, int y) {
        return static_cast<const std::uint8_t*>(rgba->pixels)[static_cast<std::size_t>(y) * rgba->pitch + x * 4 + 3];
    };
    int left = rgba->w, right = -1, top = rgba->h, bottom = -1;
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            if (alpha(x, y) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right >= 0) {
        const int width = right - left + 1;
        const int height = bottom - top + 1;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 255);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = alpha(left + x, top + y);
            }
        }
        // A single glyph's picture starts where its outline does when that reaches back past the pen.
        shape.left = left + std::min(0, shape.minx);
        shape.top = top;
        shape.picture = std::make_shared<Texture>(GroupOf(font) + "#" + std::to_string(static_cast<std::uint32_t>(c)),
                                                  width, height, std::move(pixels), FilterMode::Bilinear);
    }
    SDL_FreeSurface(rgba);
    return shape;
}

GlyphShape ShapeOf(TTF_Font* font, char32_t c) {
    Glyphs& glyphs = Cache();
    const GlyphKey key{font, c};
    if (const GlyphShape* kept = glyphs.shapes.Find(key)) {
        return *kept;
    }
    GlyphShape shape = Draw(font, c);
    glyphs.shapes.Add(key, shape, shape.picture ? shape.picture->Pixels().size() : 0);
    return shape;
}

} // namespace

void font_detail::ForgetGlyphs() {
    Cache().shapes.Clear();
    Cache().overhangs.clear();
}

bool Font::Glyphs(std::string_view text, int pixelSize, bool bold, std::vector<Glyph>& out) {
    if (text.empty()) {
        return true;
    }
    const std::optional<Line> line = Cut(text, ClampSize(pixelSize), bold);
    if (!line || line->width <= 0 || line->height <= 0 || !FitsOnScreen(*line, text)) {
        return false;
    }
    for (const Segment& segment : line->segments) {
        std::vector<std::pair<int, GlyphShape>> placed;
        int pen = 0;
        int reach = 0; // how far the outlines reach left of the segment's start
        for (const char32_t c : Utf8::Decode(segment.text)) {
            GlyphShape shape = ShapeOf(segment.face, c);
            reach = std::min(reach, pen + std::min(0, shape.minx));
            const int advance = shape.advance;
            placed.emplace_back(pen, std::move(shape));
            pen += advance;
        }
        // A run picture starts at its leftmost outline.
        for (auto& [at, shape] : placed) {
            if (shape.picture) {
                out.push_back({std::move(shape.picture),
                               {static_cast<float>(segment.x + at + shape.left - reach),
                                static_cast<float>(segment.y + shape.top)}});
            }
        }
    }
    return true;
}

} // namespace engine
