#include "engine/ui/Font.h"

#include "engine/log/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstring>
#include <list>
#include <map>
#include <unordered_map>
#include <utility>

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

struct Fonts {
    ~Fonts() {
        for (auto& [key, font] : open) {
            TTF_CloseFont(font);
        }
        if (TTF_WasInit()) {
            TTF_Quit();
        }
    }

    std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::map<std::pair<int, bool>, TTF_Font*> open;
    bool failed = false; // the file could not be opened: logged once, then texts draw nothing
    RunCache runs;
};

Fonts& State() {
    static Fonts fonts;
    return fonts;
}

int ClampSize(int pixelSize) {
    return std::clamp(pixelSize, Font::kMinPixelSize, Font::kMaxPixelSize);
}

} // namespace

const std::string& Font::path() {
    return State().path;
}

void Font::SetPath(std::string path) {
    Reset();
    State().path = std::move(path);
}

void Font::Reset() {
    Fonts& fonts = State();
    for (auto& [key, font] : fonts.open) {
        TTF_CloseFont(font);
    }
    fonts.open.clear();
    fonts.failed = false;
    fonts.runs.Clear();
}

TTF_Font* Font::Open(int pixelSize, bool bold) {
    Fonts& fonts = State();
    const auto key = std::make_pair(ClampSize(pixelSize), bold);
    if (auto it = fonts.open.find(key); it != fonts.open.end()) {
        return it->second;
    }
    if (fonts.failed) {
        return nullptr;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("[Font] - cannot start the font library: ") + TTF_GetError());
        fonts.failed = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(fonts.path.c_str(), key.first);
    if (!font) {
        Log::Error("[Font] - cannot open " + fonts.path + ": " + TTF_GetError());
        fonts.failed = true;
        return nullptr;
    }
    // Bold is drawn by the font library from the regular face, as rich-text <b> asks.
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    fonts.open[key] = font;
    return font;
}

Vector2 Font::Measure(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* font = Open(pixelSize, bold);
    if (!font || text.empty()) {
        return {};
    }
    const std::string line(text);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font, line.c_str(), &width, &height) != 0) {
        return {};
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

float Font::LineHeight(int pixelSize) {
    TTF_Font* font = Open(pixelSize, false);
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
    TTF_Font* font = Open(size, bold);
    if (!font) {
        return nullptr;
    }
    const std::string line(text);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font, line.c_str(), &width, &height) != 0 || width > kMaxRunWidth) {
        Log::Error("[Font] - text run too wide to draw (" + std::to_string(line.size()) + " bytes)");
        return nullptr;
    }
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) {
        Log::Error(std::string("[Font] - cannot draw a text run: ") + TTF_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) {
        Log::Error(std::string("[Font] - cannot convert a text run: ") + SDL_GetError());
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(row) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    auto texture = std::make_shared<Texture>("text:" + line, rgba->w, rgba->h, std::move(pixels), FilterMode::Bilinear);
    SDL_FreeSurface(rgba);
    runs.Add(key, texture);
    return texture;
}

} // namespace engine
