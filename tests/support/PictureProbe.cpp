/*
 * Tells whether an element can be seen by drawing the picture twice, once as it is and once with
 * the element's colours cleared, and counting the pixels that differ. What lies over the element
 * thus counts against it, and what lies behind it does not count for it. The checks for shown and
 * hidden elements rest on that comparison, while the check for staying inside the frame uses the
 * element's box alone. The renderer passed in must be the one the engine draws to, since its
 * pixels are read right after each frame.
 */
#include "tests/support/PictureProbe.h"

#include "engine/render/Color.h"
#include "engine/render/Graphics.h"
#include "engine/render/Rect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/widgets/Widget.h"

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace {

// Draws `element`'s graphics and widgets clear, and puts their colours back when it goes.
class ClearedColours {
public:
    // Only colours change, so the objects stay active. The plain pointers are kept for the
    // restore, so the components must outlive this object.
    explicit ClearedColours(engine::GameObject& element) {
        for (engine::Graphic* graphic : element.GetComponentsInChildren<engine::Graphic>()) {
            graphics_.emplace_back(graphic, graphic->color());
            graphic->SetColor(engine::Color{0, 0, 0, 0});
        }
        for (engine::Widget* widget : element.GetComponentsInChildren<engine::Widget>()) {
            widgets_.emplace_back(widget, widget->color());
            widget->SetColor(engine::Color{0, 0, 0, 0});
        }
        for (engine::SpriteRenderer* sprite : element.GetComponentsInChildren<engine::SpriteRenderer>()) {
            sprites_.emplace_back(sprite, sprite->color());
            sprite->SetColor(engine::Color{0, 0, 0, 0});
        }
    }
    ~ClearedColours() {
        for (auto& [graphic, color] : graphics_) {
            graphic->SetColor(color);
        }
        for (auto& [widget, color] : widgets_) {
            widget->SetColor(color);
        }
        for (auto& [sprite, color] : sprites_) {
            sprite->SetColor(color);
        }
    }
    ClearedColours(const ClearedColours&) = delete;
    ClearedColours& operator=(const ClearedColours&) = delete;

private:
    std::vector<std::pair<engine::Graphic*, engine::Color>> graphics_;
    std::vector<std::pair<engine::Widget*, engine::Color>> widgets_;
    std::vector<std::pair<engine::SpriteRenderer*, engine::Color>> sprites_;
};

std::vector<std::uint8_t> Frame(engine::SoftwareRenderer& renderer) {
    engine::Graphics::RenderFrame();
    return renderer.ReadPixels();
}

} // namespace

namespace PictureProbe {

Showing Shows(engine::SoftwareRenderer& renderer, engine::GameObject& element) {
    const int width = renderer.Width();
    const int height = renderer.Height();
    const std::vector<std::uint8_t> shown = Frame(renderer);
    std::vector<std::uint8_t> cleared;
    {
        // The inner scope ends the clearing before the next frame is drawn.
        ClearedColours clear(element);
        cleared = Frame(renderer);
    }
    // Drawn once more with the colours restored, so that the renderer is not left holding the
    // cleared picture.
    Frame(renderer);
    // The element's box on screen, cut to the screen.
    int left = 0, top = 0, right = width, bottom = height;
    const auto* rect = element.GetComponent<engine::RectTransform>();
    if (rect) {
        const engine::Rect box = rect->PixelBounds(static_cast<float>(height));
        // A box at x -10 with width 50 is cut to the columns 0 to 39; `right` and `bottom` are
        // exclusive.
        left = std::max(0, static_cast<int>(box.x));
        top = std::max(0, static_cast<int>(box.y));
        right = std::min(width, static_cast<int>(box.x + box.width));
        bottom = std::min(height, static_cast<int>(box.y + box.height));
    }
    const auto changed = [&](int x, int y) {
        // Four bytes per pixel, row by row: on a picture 100 wide, pixel (3, 2) starts at byte
        // 812. Only the first three bytes are compared, so a difference in alpha alone is no
        // change.
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
        return !std::equal(shown.begin() + at, shown.begin() + at + 3, cleared.begin() + at);
    };
    Showing showing;
    // The extremes start inverted, so the first changed pixel sets all four.
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (changed(x, y)) {
                ++showing.pixels;
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    }
    // A label's ink fills a small part of its box, wherever its alignment puts it: it is judged by its ink.
    showing.text = element.GetComponent<engine::Text>() != nullptr;
    if (!rect || showing.text) {
        // Without a changed pixel the extremes are still inverted and give no box.
        if (showing.pixels == 0) {
            return showing;
        }
        left = minX, top = minY, right = maxX + 1, bottom = maxY + 1;
    }
    // A box wholly off screen can end up with its right edge left of its left edge; its area is
    // then 0, not negative.
    const double area = static_cast<double>(std::max(0, right - left)) * std::max(0, bottom - top);
    // A box that reaches past the screen counts whole, so what lies off screen counts as not shown.
    double boxArea = area;
    if (rect && !showing.text) {
        const engine::Rect box = rect->PixelBounds(static_cast<float>(height));
        // A box of 100 by 50 with half of it off screen and the other half fully changed has the
        // share 2500 / 5000 = 0.5; measured against the cut box it would be 1.
        boxArea = static_cast<double>(box.width) * box.height;
    }
    showing.share = boxArea > 0 ? showing.pixels / boxArea : 0.0;
    // The centre, or a pixel of the middle ninth that changes (a label's centre may fall between letters).
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    // A sixth to either side of the centre spans the middle third: a box 60 wide is searched 10
    // pixels each way. At least one pixel is searched each way in a tiny box.
    const int dx = std::max(1, (right - left) / 6), dy = std::max(1, (bottom - top) / 6);
    for (int y = cy - dy; y <= cy + dy && !showing.centre; ++y) {
        for (int x = cx - dx; x <= cx + dx && !showing.centre; ++x) {
            // The bounds are tested before the pixel is read, because the centre of a box off
            // screen can lie outside the picture.
            showing.centre = x >= 0 && y >= 0 && x < width && y < height && changed(x, y);
        }
    }
    return showing;
}

void ExpectShown(engine::SoftwareRenderer& renderer, engine::GameObject* element, const std::string& what) {
    ASSERT_NE(element, nullptr) << what;
    EXPECT_TRUE(element->activeInHierarchy()) << what << " is hidden";
    const Showing showing = Shows(renderer, *element);
    // A label's share is measured against the box of its own ink and says little about how much
    // shows, so the count of pixels decides.
    if (showing.text) {
        EXPECT_GE(showing.pixels, 40) << what << ": a label with hardly any ink shown";
    } else {
        EXPECT_GE(showing.share, 0.2) << what << ": " << showing.pixels << " pixels shown";
    }
    EXPECT_TRUE(showing.centre) << what << ": its middle is covered";
}

void ExpectHidden(engine::SoftwareRenderer& renderer, engine::GameObject* element, const std::string& what) {
    // A null or inactive element passes as hidden without a frame being drawn.
    if (element && element->activeInHierarchy()) {
        EXPECT_EQ(Shows(renderer, *element).pixels, 0) << what << " shows";
    }
}

void ExpectInside(engine::SoftwareRenderer& renderer, engine::GameObject* element, const std::string& what) {
    ASSERT_NE(element, nullptr) << what;
    const auto* rect = element->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << what << " has no box";
    Frame(renderer);
    const engine::Rect box = rect->PixelBounds(static_cast<float>(renderer.Height()));
    // Touching the edge is allowed: a box exactly as large as the frame passes.
    EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= static_cast<float>(renderer.Width()) &&
                box.y + box.height <= static_cast<float>(renderer.Height()))
        << what << " reaches past the frame: " << box.x << "," << box.y << " " << box.width << "x" << box.height;
}

std::uint32_t Pixel(engine::SoftwareRenderer& renderer, int x, int y) {
    const std::vector<std::uint8_t> pixels = Frame(renderer);
    const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * renderer.Width() + x) * 4;
    // Packed with the first byte highest: bytes 255, 128, 0 give 0xFF8000.
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

int Colours(engine::SoftwareRenderer& renderer, int cap) {
    const std::vector<std::uint8_t> pixels = Frame(renderer);
    std::set<std::uint32_t> seen;
    // Looks at every seventh pixel and stops at `cap` colours, so the result is a lower bound: a
    // colour that only skipped pixels have is not counted.
    for (std::size_t at = 0; at + 3 < pixels.size() && static_cast<int>(seen.size()) < cap; at += 4 * 7) {
        seen.insert((std::uint32_t{pixels[at]} << 16) | (std::uint32_t{pixels[at + 1]} << 8) | pixels[at + 2]);
    }
    return static_cast<int>(seen.size());
}

} // namespace PictureProbe
