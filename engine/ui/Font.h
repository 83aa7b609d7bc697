// The TrueType fonts that canvas texts and widget labels are drawn with: a main face for Latin text and a
// fallback face for the Chinese and Korean characters it lacks, opened once per pixel size and style.
// A line is drawn either as one picture of the whole run or as pictures of its glyphs (white, tinted when
// drawn). Both are kept in bounded caches, so that a label typing itself out frame by frame does not pile
// up pictures; glyph pictures are named so that the atlas packs those of one face and size together.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font {
public:
    // Pixel sizes are held to this range; a bigger request draws at the largest.
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 512;

    // The font collection whose first face draws the characters the main font lacks; WenQuanYi Micro Hei
    // from fonts-wqy-microhei unless set. Without it those characters draw as the main font's blanks.
    static const std::string& fallbackPath();
    static void SetFallbackPath(std::string path);

    // Width and height in pixels of one line of `text`; zero when the font cannot be opened.
    static Vector2 Measure(std::string_view text, int pixelSize, bool bold);
    // Pixels from one line's top to the next.
    static float LineHeight(int pixelSize);
    // `text` (one line) in white on transparent, as wide and high as Measure says; none when it is empty
    // or cannot be drawn.
    static std::shared_ptr<Texture> Render(std::string_view text, int pixelSize, bool bold);

    // One glyph of a line: its picture, cropped to its ink, and its top-left corner from the line's.
    struct Glyph {
        std::shared_ptr<Texture> picture;
        Vector2 offset;
    };
    // `text` (one line) as the glyphs Render would draw, where it draws them; blanks give none. False when
    // the line cannot be drawn. The run picture can still differ in a few pixels: the font library joins
    // some letter pairs into one glyph there ("fi"), and where the soft edges of neighbouring glyphs
    // overlap it merges them before the picture is blended, where glyph pictures blend one after another.
    static bool Glyphs(std::string_view text, int pixelSize, bool bold, std::vector<Glyph>& out);

    // Closes the fonts and forgets the cached pictures.
    static void Reset();
};

} // namespace engine
