// A text widget drawn with the TrueType font in its rectangle: size in world units, alignment, word
// wrap, and colour codes: "[RRGGBB]" starts a colour, "[-]" goes back to the one before.
#pragma once

#include "engine/ui/TextBlock.h"
#include "engine/ui/TextLayout.h"
#include "engine/widgets/Widget.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WidgetLabel : public Widget {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }

    // Any '[' that does not open a six-digit colour or "[-]" is shown as written.
    static std::vector<TextRun> ParseColorCodes(std::string_view text);

    void Draw(Renderer& renderer, const Camera& camera, float alpha) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<WidgetLabel>(*this); }

private:
    std::string text_;
    int fontSize_ = 20;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    TextBlock block_;
};

} // namespace engine
