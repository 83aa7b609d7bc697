/*
 * Cleans a name in code points rather than bytes, so a cut never splits a character. Trimming
 * follows the filter because a dropped control character can expose a blank at an end.
 */
#include "online/ShownName.h"

#include "engine/codec/Utf8.h"
#include "services/text/GameStrings.h"

namespace {
bool Showable(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
    return !control && c != engine::Utf8::Replacement;
}
} // namespace

std::string ShownName::Of(std::string_view name) {
    std::u32string kept;
    for (const char32_t c : engine::Utf8::Decode(name)) {
        if (Showable(c)) {
            kept.push_back(c);
        }
    }
    std::u32string trimmed = engine::Utf8::Decode(engine::Utf8::Trim(engine::Utf8::Encode(kept)));
    if (trimmed.empty()) {
        return GameStrings::Get("ui/multiplayer", kUnnamedLine);
    }
    if (trimmed.size() <= kMaxCharacters) {
        return engine::Utf8::Encode(trimmed);
    }
    trimmed.resize(kMaxCharacters);
    // The cut may end on a blank, hence the second trim; the dots come on top of the 12
    // characters.
    return engine::Utf8::Trim(engine::Utf8::Encode(trimmed)) + "...";
}
