#include "engine/ui/Font.h"

#include "engine/core/BoundedCache.h"
#include "engine/log/Log.h"
#include "engine/ui/FontFaces.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

using namespace font_detail;

namespace {

// Cached run pictures: at most this many, and at most this many bytes of pixels. A text on screen holds its
// own run; the cache spares drawing a text again when it comes back, so it need not hold every one shown.
constexpr std::size_t kMaxRuns = 512;
constexpr std::size_t kMaxRunBytes = 2u << 20;

// Keyed by size, style and text, joined.
using RunCache = BoundedCache<std::string, std::shared_ptr<Texture>>;

RunCache& Runs() {
    static RunCache runs(kMaxRuns, kMaxRunBytes);
    return runs;
}

// Draws `segment` into the line's RGBA picture. The pictures are white, so where a glyph reaches over
// its neighbour's cell the stronger coverage wins.
bool Paint(const Segment& segment, const Line& line, std::vector<std::uint8_t>& pixels) {
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(segment.face, segment.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) {
        Log::Error(std::string("[Font] - cannot draw a text run: ") + TTF_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) {
        Log::Error(std::string("[Font] - cannot convert a text run: ") + SDL_GetError());
        return false;
    }
    const int columns = std::min(rgba->w, line.width - segment.x);
    const int rows = std::min(rgba->h, line.height - segment.y);
    for (int row = 0; row < rows; ++row) {
        const auto* from = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch;
        std::uint8_t* to = pixels.data() + (static_cast<std::size_t>(segment.y + row) * line.width + segment.x) * 4;
        for (int column = 0; column < columns; ++column, from += 4, to += 4) {
            if (from[3] > to[3]) {
                std::copy(from, from + 4, to);
            }
        }
    }
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace

const std::string& Font::fallbackPath() {
    return State().fallback.path;
}

void Font::SetFallbackPath(std::string path) {
    Reset();
    State().fallback.path = std::move(path);
}

void Font::Reset() {
    Fonts& fonts = State();
    ForgetGlyphs();
    fonts.main.Close();
    fonts.fallback.Close();
    Runs().Clear();
}

Vector2 Font::Measure(std::string_view text, int pixelSize, bool bold) {
    if (text.empty()) {
        return {};
    }
    const std::optional<Line> line = Cut(text, ClampSize(pixelSize), bold);
    if (!line) {
        return {};
    }
    return {static_cast<float>(line->width), static_cast<float>(line->height)};
}

float Font::LineHeight(int pixelSize) {
    TTF_Font* font = State().main.Open(ClampSize(pixelSize), false);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f;
}

std::shared_ptr<Texture> Font::Render(std::string_view text, int pixelSize, bool bold) {
    if (text.empty()) {
        return nullptr;
    }
    const int size = ClampSize(pixelSize);
    RunCache& runs = Runs();
    std::string key = std::to_string(size) + (bold ? "b:" : ":");
    key.append(text);
    if (const auto* cached = runs.Find(key)) {
        return *cached;
    }
    const std::optional<Line> line = Cut(text, size, bold);
    if (!line || line->width <= 0 || line->height <= 0) {
        return nullptr;
    }
    if (!FitsOnScreen(*line, text)) {
        return nullptr;
    }
    // White and fully transparent, as the font library leaves the space around its glyphs.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(line->width) * line->height * 4, 255);
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 0;
    }
    for (const Segment& segment : line->segments) {
        if (segment.width > 0 && !Paint(segment, *line, pixels)) {
            return nullptr;
        }
    }
    auto texture = std::make_shared<Texture>("text:" + std::string(text), line->width, line->height, std::move(pixels),
                                             FilterMode::Bilinear);
    runs.Add(key, texture, texture->Pixels().size());
    return texture;
}

} // namespace engine
