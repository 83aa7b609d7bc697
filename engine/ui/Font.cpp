#include "engine/ui/Font.h"

#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <list>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Cached run pictures: at most this many, and at most this many bytes of pixels.
constexpr std::size_t kMaxRuns = 512;
constexpr std::size_t kMaxRunBytes = 32u << 20;
// A run wider than any screen is not drawn: a long unbroken text from outside must not become a
// picture of hundreds of megabytes.
constexpr int kMaxRunWidth = 8192;

struct RunCache {
    using Key = std::string;                                   // size, style and text, joined
    std::list<std::pair<Key, std::shared_ptr<Texture>>> order; // most recent first
    std::unordered_map<Key, decltype(order)::iterator> index;
    std::size_t bytes = 0;

    std::shared_ptr<Texture> Find(const Key& key) {
        auto it = index.find(key);
        if (it == index.end()) {
            return nullptr;
        }
        order.splice(order.begin(), order, it->second);
        return it->second->second;
    }
    void Add(const Key& key, std::shared_ptr<Texture> texture) {
        bytes += texture->Pixels().size();
        order.emplace_front(key, std::move(texture));
        index[key] = order.begin();
        while (order.size() > 1 && (order.size() > kMaxRuns || bytes > kMaxRunBytes)) {
            bytes -= order.back().second->Pixels().size();
            index.erase(order.back().first);
            order.pop_back();
        }
    }
    void Clear() {
        order.clear();
        index.clear();
        bytes = 0;
    }
};

// One font file, opened once per pixel size and style.
struct Face {
    explicit Face(std::string file) : path(std::move(file)) {}

    std::string path;
    std::map<std::pair<int, bool>, TTF_Font*> open;
    bool failed = false; // the file could not be opened: logged once, then not tried again until reset

    TTF_Font* Open(int pixelSize, bool bold) {
        const auto key = std::make_pair(pixelSize, bold);
        if (auto it = open.find(key); it != open.end()) {
            return it->second;
        }
        if (failed) {
            return nullptr;
        }
        if (!TTF_WasInit() && TTF_Init() != 0) {
            Log::Error(std::string("[Font] - cannot start the font library: ") + TTF_GetError());
            failed = true;
            return nullptr;
        }
        // A collection's first face; a plain font file has only that one.
        TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
        if (!font) {
            Log::Error("[Font] - cannot open " + path + ": " + TTF_GetError());
            failed = true;
            return nullptr;
        }
        // Bold is drawn by the font library from the regular face, as rich-text <b> asks.
        TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        open[key] = font;
        return font;
    }
    void Close() {
        for (auto& [key, font] : open) {
            TTF_CloseFont(font);
        }
        open.clear();
        failed = false;
    }
};

struct Fonts {
    ~Fonts() {
        main.Close();
        fallback.Close();
        if (TTF_WasInit()) {
            TTF_Quit();
        }
    }

    Face main{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    Face fallback{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
    RunCache runs;
};

Fonts& State() {
    static Fonts fonts;
    return fonts;
}

int ClampSize(int pixelSize) {
    return std::clamp(pixelSize, Font::kMinPixelSize, Font::kMaxPixelSize);
}

// Characters of a line drawn with one face, placed in pixels from the line's top-left corner.
struct Segment {
    TTF_Font* face;
    std::string text;
    int x = 0;
    int y = 0; // faces of different ascent are lowered onto one baseline
    int width = 0;
};

struct Line {
    std::vector<Segment> segments;
    int width = 0;
    int height = 0;
};

// `text` cut where the face changes: the main face draws every character it has, the fallback those it
// lacks; a character neither has stays with the main face. None when the main face cannot be opened.
std::optional<Line> Cut(std::string_view text, int pixelSize, bool bold) {
    Fonts& fonts = State();
    TTF_Font* main = fonts.main.Open(pixelSize, bold);
    if (!main) {
        return std::nullopt;
    }
    Line line;
    for (const char32_t c : Utf8::Decode(text)) {
        TTF_Font* face = main;
        if (!TTF_GlyphIsProvided32(main, c)) {
            TTF_Font* fallback = fonts.fallback.Open(pixelSize, bold);
            if (fallback && TTF_GlyphIsProvided32(fallback, c)) {
                face = fallback;
            }
        }
        if (line.segments.empty() || line.segments.back().face != face) {
            line.segments.push_back({face, {}});
        }
        line.segments.back().text += Utf8::Encode(c);
    }
    int baseline = 0;
    for (const Segment& segment : line.segments) {
        baseline = std::max(baseline, TTF_FontAscent(segment.face));
    }
    for (Segment& segment : line.segments) {
        int height = 0;
        if (TTF_SizeUTF8(segment.face, segment.text.c_str(), &segment.width, &height) != 0) {
            return std::nullopt;
        }
        segment.x = line.width;
        segment.y = baseline - TTF_FontAscent(segment.face);
        line.width += segment.width;
        line.height = std::max(line.height, segment.y + height);
    }
    return line;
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

const std::string& Font::path() {
    return State().main.path;
}

void Font::SetPath(std::string path) {
    Reset();
    State().main.path = std::move(path);
}

const std::string& Font::fallbackPath() {
    return State().fallback.path;
}

void Font::SetFallbackPath(std::string path) {
    Reset();
    State().fallback.path = std::move(path);
}

void Font::Reset() {
    Fonts& fonts = State();
    fonts.main.Close();
    fonts.fallback.Close();
    fonts.runs.Clear();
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
    RunCache& runs = State().runs;
    std::string key = std::to_string(size) + (bold ? "b:" : ":");
    key.append(text);
    if (auto cached = runs.Find(key)) {
        return cached;
    }
    const std::optional<Line> line = Cut(text, size, bold);
    if (!line || line->width <= 0 || line->height <= 0) {
        return nullptr;
    }
    if (line->width > kMaxRunWidth) {
        Log::Error("[Font] - text run too wide to draw (" + std::to_string(text.size()) + " bytes)");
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
    runs.Add(key, texture);
    return texture;
}

} // namespace engine
