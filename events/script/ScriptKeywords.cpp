/*
 * Turns the text of a NATIVE-CALL into handler calls. Dispatch normalizes the text, looks for one
 * match in each keyword list, splits the text at its commas and runs the first list's match before
 * the second's. Upper-casing comes before the split, so handlers get their arguments in upper case
 * as well.
 */
#include "events/script/ScriptKeywords.h"

#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "events/script/BattleKeywords.h"
#include "events/script/EventKeywords.h"
#include "events/script/KeywordCall.h"
#include "events/script/SceneKeywords.h"
#include "events/script/ScreenKeywords.h"
#include "events/script/ScriptKeywordTable.h"
#include "events/script/StagingKeywords.h"
#include "events/script/StoryKeywords.h"

#include <array>

namespace {

using K = ScriptKeywords::Keyword;
#define VELK_KEYWORD(name, exact, parts, handler) K{name, exact, parts, handler},
// The sizes are written by hand: an entry too many fails to compile, while too large a size leaves
// blank entries at the end.
constexpr std::array<K, 30> kFirstList = {{VELK_FIRST_KEYWORDS(VELK_KEYWORD)}};
constexpr std::array<K, 72> kSecondList = {{VELK_SECOND_KEYWORDS(VELK_KEYWORD)}};
#undef VELK_KEYWORD

const K* FirstMatch(std::span<const K> list, std::string_view text) {
    for (const K& keyword : list) {
        const std::string_view name = keyword.name;
        // A prefix needs no comma after it: "ITEMS,3" also matches ITEM.
        if (keyword.exact ? text == name : text.starts_with(name)) {
            return &keyword;
        }
    }
    return nullptr;
}

void Run(const K& keyword, VelkEvent& ev, const std::vector<std::string>& parts) {
    KeywordCall call(ev, parts);
    // Too few parts are logged and the handler is not called, so it can count on minParts entries.
    if (call.size() < keyword.minParts) {
        call.Log("needs " + std::to_string(keyword.minParts - 1) + " arguments");
        return;
    }
    keyword.handler(call);
}

} // namespace

std::span<const ScriptKeywords::Keyword> ScriptKeywords::FirstList() {
    return kFirstList;
}

std::span<const ScriptKeywords::Keyword> ScriptKeywords::SecondList() {
    return kSecondList;
}

std::string ScriptKeywords::Normalize(std::string_view text) {
    return engine::Utf8::ToUpper(engine::Utf8::Trim(text));
}

// Keeps empty parts and inner spaces: "GFX,, 2" gives "GFX", "" and " 2". There is at least one
// part, even for an empty text.
std::vector<std::string> ScriptKeywords::Split(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.emplace_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

ScriptKeywords::Match ScriptKeywords::Find(std::string_view normalizedText) {
    return {FirstMatch(kFirstList, normalizedText), FirstMatch(kSecondList, normalizedText)};
}

void ScriptKeywords::Dispatch(VelkEvent& ev, std::string_view text) {
    const std::string normalized = Normalize(text);
    const Match match = Find(normalized);
    if (!match.first && !match.second) {
        engine::Log::Warning("[VelkEvent] no script keyword for \"" + normalized + "\"");
        return;
    }
    const std::vector<std::string> parts = Split(normalized);
    if (match.first) {
        Run(*match.first, ev, parts);
    }
    if (match.second) {
        Run(*match.second, ev, parts);
    }
}
