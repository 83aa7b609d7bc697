/*
 * Opens fonts on demand and splits a line of text into runs that one face can draw. Cut takes the
 * main face from State(), turns to the fallback for characters the main one lacks, then measures
 * the runs and sets them side by side on a shared baseline. The fonts named in a Line still belong
 * to their Face, so a Line has to be used before an Open for another size or style can close them.
 */
#include "engine/ui/FontFaces.h"

#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "engine/ui/Font.h"

#include <algorithm>

namespace engine::font_detail {

namespace {
constexpr int kMaxRunWidth = 8192;
} // namespace

TTF_Font* Face::Open(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    // Counts requests instead of time, so the smallest `used` marks the font asked for longest
    // ago.
    ++asked;
    if (auto it = open.find(key); it != open.end()) {
        it->second.used = asked;
        return it->second.font;
    }
    // Fonts already open are still handed out after a failure; only new sizes and styles are
    // refused, until Close clears the flag.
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
    if (open.size() >= kMaxOpen) {
        const auto oldest = std::min_element(open.begin(), open.end(),
                                             [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        // Cached glyphs are keyed by font pointer, and a later font may get a closed one's
        // address; pictures left in the cache would then be found for the wrong font.
        ForgetGlyphs();
        TTF_CloseFont(oldest->second.font);
        open.erase(oldest);
    }
    open[key] = {font, asked};
    return font;
}

void Face::Close() {
    for (auto& [key, opened] : open) {
        TTF_CloseFont(opened.font);
    }
    open.clear();
    failed = false;
}

Fonts::~Fonts() {
    main.Close();
    fallback.Close();
    if (TTF_WasInit()) {
        TTF_Quit();
    }
}

Fonts& State() {
    static Fonts fonts;
    return fonts;
}

int ClampSize(int pixelSize) {
    return std::clamp(pixelSize, Font::kMinPixelSize, Font::kMaxPixelSize);
}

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
            // Asking again for each such character is cheap and closes nothing: size and style
            // stay the same within a line, so later calls find the font already open.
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
        // With ascents 30 and 26 the baseline is 30 and the second face starts 4 pixels lower; if
        // it is 40 high, the line becomes at least 44 high.
        segment.y = baseline - TTF_FontAscent(segment.face);
        line.width += segment.width;
        line.height = std::max(line.height, segment.y + height);
    }
    return line;
}

bool FitsOnScreen(const Line& line, std::string_view text) {
    if (line.width > kMaxRunWidth) {
        Log::Error("[Font] - text run too wide to draw (" + std::to_string(text.size()) + " bytes)");
        return false;
    }
    return true;
}

} // namespace engine::font_detail
