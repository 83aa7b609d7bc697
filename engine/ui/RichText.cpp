/*
 * Splits marked-up text into runs of one style in a single pass. Plain characters gather in a
 * buffer that is flushed as a run, with the colour and weight then in force, whenever a recognised
 * tag comes up and at the end.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <optional>

namespace engine {

namespace {

// Only the text is lowered, so the prefix must be lower case. `at` must not exceed the text's
// length, or the unsigned subtraction wraps.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
    if (text.size() - at < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    int bold = 0;
    std::string pending;
    auto flush = [&] {
        if (!pending.empty()) {
            runs.push_back({pending, colors.empty() ? std::nullopt : std::optional<Color>(colors.back()), bold > 0});
            pending.clear();
        }
    };
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '<') {
            if (StartsWithNoCase(text, at, "<color=#")) {
                const auto color = Color::FromHex(text.substr(at + 8, 6));
                // The prefix takes 8 characters and the digits 6, so '>' must stand at offset 14.
                // Otherwise just the '<' is added as text and scanning resumes after it.
                if (color && at + 14 < text.size() && text[at + 14] == '>') {
                    flush();
                    colors.push_back(*color);
                    at += 15;
                    continue;
                }
            } else if (StartsWithNoCase(text, at, "</color>")) {
                flush();
                // A closing tag with nothing open is still swallowed.
                if (!colors.empty()) {
                    colors.pop_back();
                }
                at += 8;
                continue;
            } else if (StartsWithNoCase(text, at, "<b>")) {
                flush();
                ++bold;
                at += 3;
                continue;
            } else if (StartsWithNoCase(text, at, "</b>")) {
                flush();
                // Counting keeps nested bold on until the outermost tag closes.
                bold = bold > 0 ? bold - 1 : 0;
                at += 4;
                continue;
            }
        }
        pending += text[at];
        ++at;
    }
    flush();
    return runs;
}

} // namespace engine
