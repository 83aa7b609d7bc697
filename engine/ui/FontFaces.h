// The font files behind Font, opened once per pixel size and style, and how a line is cut between the main
// face and the fallback face. Internal to engine/ui: shared by the run pictures and the glyph pictures.
#pragma once

#include <SDL_ttf.h>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::font_detail {

// One font file, opened once per pixel size and style, at most kMaxOpen at once: each open one holds its
// own tables and glyph caches, a third of a megabyte, and a run of screens asks for dozens of sizes.
struct Face {
    static constexpr std::size_t kMaxOpen = 12;

    explicit Face(std::string file) : path(std::move(file)) {}

    struct Opened {
        TTF_Font* font;
        std::uint64_t used; // when it was last asked for
    };

    std::string path;
    std::map<std::pair<int, bool>, Opened> open;
    std::uint64_t asked = 0;
    bool failed = false; // the file could not be opened: logged once, then not tried again until reset

    // The font at this size and style; opening it may close the one asked for longest ago (and forget the
    // glyph pictures, which name their font), so a font is held only until the next Open of this face.
    TTF_Font* Open(int pixelSize, bool bold);
    void Close();
};

struct Fonts {
    ~Fonts();

    Face main{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    Face fallback{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
};

Fonts& State();
int ClampSize(int pixelSize);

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
std::optional<Line> Cut(std::string_view text, int pixelSize, bool bold);
// False, with a log line, for a line wider than any screen: a long unbroken text from outside must not
// become a picture of hundreds of megabytes.
bool FitsOnScreen(const Line& line, std::string_view text);

// Forgets the glyph pictures (their fonts are about to close).
void ForgetGlyphs();

} // namespace engine::font_detail
