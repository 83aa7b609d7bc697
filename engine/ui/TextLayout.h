// Lays runs of styled text out in a box: word wrap, explicit line breaks, alignment, and the pictures
// of the pieces to draw. Shared by canvas texts and widget labels, which differ only in their markup.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <memory>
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

// One picture to draw, placed in pixels from the box's top-left corner.
struct PlacedText {
    std::shared_ptr<Texture> texture;
    Rect place;
    std::optional<Color> color;
};

class TextLayout {
public:
    static std::vector<PlacedText> Layout(const std::vector<TextRun>& runs, const TextLayoutSettings& settings);
};

} // namespace engine
