// A canvas label drawn with the TrueType font: size, alignment, colour, word wrap and, unless turned
// off, the markup of RichText. Drawn at the pixel size the canvas scale gives, so it stays sharp.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextBlock.h"
#include "engine/ui/TextLayout.h"

#include <string>
#include <vector>

namespace engine {

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool richText() const { return richText_; }
    void SetRichText(bool rich) { richText_ = rich; }
    // Off: every line runs on past the rectangle's width.
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

    // The runs the text is drawn in: its markup read, or the whole text in one run.
    std::vector<TextRun> Runs() const;

    void Draw(const CanvasDrawContext& context) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }

private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;

    TextBlock block_;
};

} // namespace engine
