// The TrueType fonts that canvas texts and widget labels are drawn with: a main face for Latin text and a
// fallback face for the Chinese and Korean characters it lacks, opened once per pixel size and style.
// The pictures of the text runs drawn with them (white, tinted when drawn) are kept in a bounded cache so
// that a label typing itself out frame by frame does not pile up pictures.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Font {
public:
    // Pixel sizes are held to this range; a bigger request draws at the largest.
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 512;

    // The main font file; DejaVu Sans from fonts-dejavu-core unless set.
    static const std::string& path();
    static void SetPath(std::string path);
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

    // Closes the fonts and forgets the cached pictures.
    static void Reset();
};

} // namespace engine
