// Lays runs of styled text out in a box: word wrap, explicit line breaks, alignment, and the pieces to
// draw. Shared by canvas texts and widget labels, which differ only in their markup.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A piece of text in one style; no colour means the label's own colour.
struct TextRun {
    std::string text;
    std::optional<Color> color;
    bool bold = false;

    bool operator==(const TextRun&) const = default;
};

struct TextLayoutSettings {
    int pixelSize = 14;
    Vector2 box; // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;

    bool operator==(const TextLayoutSettings&) const = default;
};

// A piece of one line in one style, placed in pixels from the box's top-left corner (as wide and high as
// the font measures it).
struct PlacedText {
    std::string text;
    bool bold = false;
    Rect place;
    std::optional<Color> color;
};

class TextLayout {
public:
    static std::vector<PlacedText> Layout(const std::vector<TextRun>& runs, const TextLayoutSettings& settings);
};

} // namespace engine
