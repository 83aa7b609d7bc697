/*
 * Draws a widget's text, split into coloured runs, inside the widget's rectangle. Draw converts
 * the font size and box to pixels, gives the text block a callback to ParseColorCodes, and draws
 * the block with the widget's tint dimmed by the panel's fade.
 */
#include "engine/widgets/WidgetLabel.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <optional>

namespace engine {

namespace {

// "[RRGGBB]" at `at`.
std::optional<Color> ColorCode(std::string_view text, std::size_t at) {
    // The caller has already seen '[' at `at`, so `at` is below the size and the subtraction
    // cannot wrap. Color::FromHex judges the six characters between the brackets.
    if (text.size() - at < 8 || text[at + 7] != ']') {
        return std::nullopt;
    }
    return Color::FromHex(text.substr(at + 1, 6));
}

} // namespace

std::vector<TextRun> WidgetLabel::ParseColorCodes(std::string_view text) {
    std::vector<TextRun> runs;
    // Open colours form a stack whose top colours the text: "a[FF0000]b[-]c" gives three runs, of
    // which only "b" has a colour of its own.
    std::vector<Color> colors;
    std::string pending;
    auto flush = [&] {
        if (!pending.empty()) {
            runs.push_back({pending, colors.empty() ? std::nullopt : std::optional<Color>(colors.back()), false});
            pending.clear();
        }
    };
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '[') {
            if (text.substr(at, 3) == "[-]") {
                // Flushing comes before the stack changes, so the pending text keeps the colour it
                // was read under.
                flush();
                // A "[-]" with no colour open is dropped without being shown.
                if (!colors.empty()) {
                    colors.pop_back();
                }
                at += 3;
                continue;
            }
            if (const auto color = ColorCode(text, at)) {
                flush();
                colors.push_back(*color);
                at += 8;
                continue;
            }
        }
        pending += text[at];
        ++at;
    }
    flush();
    return runs;
}

void WidgetLabel::Draw(Renderer& renderer, const Camera& camera, float alpha) {
    if (text_.empty()) {
        return;
    }
    const ScreenQuad quad = Quad(camera);
    // Only the vertical scale sizes the letters; horizontal scale widens the box they are laid out
    // in.
    const float scale = std::fabs(transform().lossyScale().y) * camera.UnitsToPixels();
    TextLayoutSettings settings;
    settings.pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize_) * scale));
    settings.box = quad.size;
    settings.alignment = alignment_;
    settings.wrap = wrap_;
    // Small text can round down to nothing: size 20 at scale 0.02 is 0.4 pixels, which becomes 0.
    if (settings.pixelSize <= 0) {
        return;
    }
    block_.Update(text_, settings, [this] { return ParseColorCodes(text_); });
    Color base = color();
    base.a *= alpha;
    block_.Draw(renderer, quad, base, gameObject());
}

} // namespace engine
