/*
 * Breaks styled runs into lines and gives each piece a pixel position. Tokenise cuts the runs into
 * measured words, spaces and breaks; Layout fills lines with these, then joins neighbours of one
 * style, measures the joined text and aligns the line. Tokens point into the runs and lines point
 * into the tokens, so neither vector may change while lines are being built and placed.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

#include <cmath>

namespace engine {

namespace {

enum class TokenKind { Word, Space, Break };

struct Token {
    TokenKind kind;
    std::string text;
    const TextRun* style;
    float width = 0.0f;
};

// A token ends at its run's end, so a word with a bold second half becomes two Word tokens in a
// row. Layout relies on that adjacency to keep the word together. Only ' ' counts as a space, and
// several in a row make one token.
std::vector<Token> Tokenise(const std::vector<TextRun>& runs, int pixelSize) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        std::size_t at = 0;
        while (at < run.text.size()) {
            const char c = run.text[at];
            if (c == '\n') {
                tokens.push_back({TokenKind::Break, {}, &run});
                ++at;
                continue;
            }
            const bool space = c == ' ';
            std::size_t end = at;
            while (end < run.text.size() && run.text[end] != '\n' && (run.text[end] == ' ') == space) {
                ++end;
            }
            Token token{space ? TokenKind::Space : TokenKind::Word, run.text.substr(at, end - at), &run};
            token.width = Font::Measure(token.text, pixelSize, run.bold).x;
            tokens.push_back(std::move(token));
            at = end;
        }
    }
    return tokens;
}

// Compares values, not pointers, so neighbouring runs of equal style are joined as well.
bool SameStyle(const TextRun* a, const TextRun* b) {
    return a->bold == b->bold && a->color == b->color;
}

} // namespace

std::vector<PlacedText> TextLayout::Layout(const std::vector<TextRun>& runs, const TextLayoutSettings& settings) {
    const std::vector<Token> tokens = Tokenise(runs, settings.pixelSize);
    // Starts with one empty line so that lines.back() is valid from the first token.
    std::vector<std::vector<const Token*>> lines(1);
    float width = 0.0f;
    for (const Token& token : tokens) {
        if (token.kind == TokenKind::Break) {
            lines.emplace_back();
            width = 0.0f;
            continue;
        }
        // A word that does not fit starts the next line; the spaces it broke at are dropped. A word
        // whose style changes inside it is kept together.
        if (settings.wrap && token.kind == TokenKind::Word && !lines.back().empty() &&
            lines.back().back()->kind != TokenKind::Word && width + token.width > settings.box.x) {
            // In a box 100 wide, a word and space taking 60 leave no room for a word of 50, so the
            // space goes and the word starts a new line. A line of spaces alone ends up empty but
            // keeps its height. A word wider than the box stays on a line of its own and runs
            // over.
            while (!lines.back().empty() && lines.back().back()->kind == TokenKind::Space) {
                lines.back().pop_back();
            }
            lines.emplace_back();
            width = 0.0f;
        }
        lines.back().push_back(&token);
        width += token.width;
    }

    const float lineHeight = Font::LineHeight(settings.pixelSize) * settings.lineSpacing;
    const float total = lineHeight * static_cast<float>(lines.size());
    // Relies on TextAnchor listing its rows top to bottom, each from left to right: MiddleRight is
    // 5, giving column 2 and row 1.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    // Two lines of 20 in a box 100 high start at 30 when centred and at 60 at the bottom.
    float y = row == 0 ? 0.0f : (row == 1 ? (settings.box.y - total) * 0.5f : settings.box.y - total);

    std::vector<PlacedText> placed;
    for (const auto& line : lines) {
        // Pieces of one style are measured and drawn whole, so the font's spacing within them holds.
        std::vector<PlacedText> pieces;
        float x = 0.0f;
        // The inner loop advances i; it takes at least one token, because the first matches its
        // own style.
        for (std::size_t i = 0; i < line.size();) {
            std::string text;
            const TextRun* style = line[i]->style;
            while (i < line.size() && SameStyle(line[i]->style, style)) {
                text += line[i]->text;
                ++i;
            }
            const Vector2 size = Font::Measure(text, settings.pixelSize, style->bold);
            if (size.x > 0.0f && size.y > 0.0f) {
                pieces.push_back({text, style->bold, {x, y, size.x, size.y}, style->color});
            }
            x += size.x;
        }
        // Known only once the whole line is measured: a line of 120 in a box of 200 shifts by 40
        // when centred and 80 when right-aligned.
        const float shift = column == 0 ? 0.0f : (column == 1 ? (settings.box.x - x) * 0.5f : settings.box.x - x);
        for (PlacedText& piece : pieces) {
            // Rounded after the shift, since centring can land on half a pixel.
            piece.place.x = std::round(piece.place.x + shift);
            piece.place.y = std::round(piece.place.y);
            placed.push_back(std::move(piece));
        }
        y += lineHeight;
    }
    return placed;
}

} // namespace engine
