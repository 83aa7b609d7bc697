/*
 * Read turns a loaded line into a command and a verdict on whether it runs, using Split and
 * ConditionHolds for the block before the first '*'. A command's fields can then be checked
 * against its keyword's row, which Find looks up and NumbersRead applies. NumbersRead does not
 * enforce the row's minimum field count; that is a separate check. The class keeps no state of its
 * own, but switch conditions read the current Switches, so the same line can give different
 * answers over time.
 */
#include "legacy/events/EventScript.h"

#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "legacy/tables/Switches.h"

#include <algorithm>
#include <array>

namespace {

using Then = EventScript::Then;

// The letters may run past the minimum count: EMOTICON needs 3 fields but describes five after the
// keyword, so the last three are optional yet must read as numbers when present. The array size
// has to follow the rows: too many do not compile, and too few leave entries with an empty name.
constexpr std::array<EventScript::Keyword, 47> kKeywords{{
    {"MESSAGE", 4, Then::Wait, "nsis"},
    {"AUTOSAVE", 1, Then::Next, ""},
    {"ANIMATE", 3, Then::Next, "ss"},
    {"INSTANTCAMERA", 1, Then::Next, ""},
    {"INTERIOR", 2, Then::Wait, "i"},
    {"INTERIOR-HEALING", 2, Then::Wait, "i"},
    {"BGM", 2, Then::Next, "s"},
    {"STOPBGM", 1, Then::Next, ""},
    {"START_CHECKPOINT_RECORDING", 1, Then::Next, ""},
    {"STOP_CHECKPOINT_RECORDING", 1, Then::Next, ""},
    {"GO_TO_CHECKPOINT", 1, Then::Next, ""},
    {"FADEINBGM", 3, Then::Next, "sr"},
    {"FADEOUTBGM", 2, Then::Next, "r"},
    {"TRANSFER", 5, Then::Stop, "siis"},
    {"VORTEX", 3, Then::Next, "si"},
    {"SPECIAL", 2, Then::Next, "i"},
    {"EMOTICON", 3, Then::Next, "ssrii"},
    {"EMOTICONATOR", 3, Then::Next, "ssii"},
    {"STOPEMOTICONATOR", 2, Then::Next, "s"},
    {"KILLEMOTICON", 2, Then::Next, "s"},
    {"FADE", 3, Then::Next, "srr"},
    {"FACE", 3, Then::Next, "ss"},
    {"NOFACE", 1, Then::Next, "s"},
    {"NOTIFICATION", 4, Then::Next, "sir"},
    {"KILL", 2, Then::Next, "s"},
    {"PERMAKILL", 2, Then::Next, "s"},
    {"RESTRICT", 2, Then::Next, "s"},
    {"SHOP", 1, Then::Wait, ""},
    {"HATCHERY", 1, Then::Wait, ""},
    {"CHOICE", 4, Then::Wait, "ssiii"},
    {"SWITCH", 3, Then::Next, "ss"},
    {"WAIT", 2, Then::Wait, "r"},
    {"EXIT", 1, Then::End, ""},
    {"WAITMOVE", 1, Then::Wait, ""},
    {"WAITFADE", 1, Then::Wait, ""},
    {"TURN", 3, Then::Next, "ss"},
    {"WALK", 4, Then::Next, "ssi"},
    {"MOVE", 4, Then::Next, "ssi"},
    {"RUN", 4, Then::Next, "ssi"},
    {"POSITION", 4, Then::Next, "sii"},
    {"JUMPBY", 7, Then::Next, "siiiir"},
    {"FADEOUT", 1, Then::Next, ""},
    {"FADEOUT-INSTANT", 1, Then::Next, ""},
    {"FADEIN", 1, Then::Next, ""},
    {"FLASH", 6, Then::Next, "rrrrr"},
    {"BATTLE", 2, Then::Wait, "s"},
    {"PICKSTARTER", 1, Then::Wait, ""},
}};

std::string Clean(std::string_view text) {
    return engine::Utf8::ToUpper(engine::Utf8::Trim(text));
}

// The shorter part may stand anywhere in the value, so "FIRTS" still counts as FIRST through
// "FIR".
bool Means(const std::string& value, std::string_view word, std::string_view part) {
    return value == word || value.find(part) != std::string::npos;
}

} // namespace

std::span<const EventScript::Keyword> EventScript::Keywords() {
    return kKeywords;
}

// The match is exact, case included. The pointer leads into the constant table, so it stays valid
// and is not to be freed; an unknown keyword gives null.
const EventScript::Keyword* EventScript::Find(std::string_view keyword) {
    const auto found =
        std::find_if(kKeywords.begin(), kKeywords.end(), [&](const Keyword& k) { return k.name == keyword; });
    return found == kKeywords.end() ? nullptr : &*found;
}

// Empty parts are kept: "A,,B" gives three, and empty text gives one empty part. ConditionHolds
// relies on this when it reads parts[0] without a size test.
std::vector<std::string> EventScript::Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

// "switch-door-on" is cleaned to SWITCH, DOOR, ON and asks for the switch DOOR. A switch name must
// hold no '-', since only the second part is taken as the name.
bool EventScript::ConditionHolds(std::string_view condition, bool lastChoiceFirst) {
    const std::vector<std::string> parts = Split(Clean(condition), '-');
    if (parts[0] == "CHOICE" && parts.size() >= 2) {
        if (Means(parts[1], "FIRST", "FIR")) {
            return lastChoiceFirst;
        }
        if (Means(parts[1], "SECOND", "SEC")) {
            return !lastChoiceFirst;
        }
    } else if (parts[0] == "SWITCH" && parts.size() >= 3) {
        if (Means(parts[2], "ON", "ON")) {
            return Switches::Check(parts[1]);
        }
        if (Means(parts[2], "OFF", "OFF")) {
            return !Switches::Check(parts[1]);
        }
    }
    // Conditions that are unknown, too short or have an unrecognised last word count as met, so
    // they do not hold the line back.
    return true;
}

EventScript::Line EventScript::Read(std::string_view line, bool lastChoiceFirst) {
    if (engine::Utf8::Trim(line).starts_with("//")) {
        return {};
    }
    const std::size_t star = line.find('*');
    // Without a '*' the whole line is the command and runs unconditionally.
    if (star == std::string_view::npos) {
        return {true, std::string(line)};
    }
    const std::string_view block = line.substr(0, star);
    const std::size_t end = line.find('*', star + 1);
    // In "[SWITCH-DOOR-ON]*WAIT,2*" the stars are at 16 and 23, so the command is the 6 characters
    // "WAIT,2". Without a second star it reaches to the end of the line.
    Line result{true, std::string(line.substr(star + 1, end == std::string_view::npos ? end : end - star - 1))};
    // The block's first and last characters are cut off whatever they are, so the brackets must be
    // its outermost characters. Every condition has to hold; blocks shorter than five characters
    // are not tested. A failed line still carries its command text.
    if (block.size() >= 5) {
        for (const std::string& condition : Split(block.substr(1, block.size() - 2), ',')) {
            if (!ConditionHolds(condition, lastChoiceFirst)) {
                result.runs = false;
                break;
            }
        }
    }
    return result;
}

std::optional<int> EventScript::Int(std::string_view field) {
    std::int32_t value = 0;
    return engine::NumberText::ParseInt(engine::Utf8::Trim(field), value) ? std::optional<int>(value) : std::nullopt;
}

std::optional<float> EventScript::Real(std::string_view field) {
    float value = 0;
    return engine::NumberText::ParseFloat(engine::Utf8::Trim(field), value) ? std::optional<float>(value)
                                                                            : std::nullopt;
}

// fields[0] is the keyword, so field i pairs with letter i - 1. The loop ends at the shorter of
// the two: missing fields and fields beyond the letters pass. For MESSAGE ("nsis") the first field
// may be empty, but the third must be an integer.
bool EventScript::NumbersRead(const Keyword& keyword, const std::vector<std::string>& fields) {
    for (std::size_t i = 1; i < fields.size() && i <= keyword.numbers.size(); ++i) {
        const char kind = keyword.numbers[i - 1];
        const bool empty = engine::Utf8::Trim(fields[i]).empty();
        if ((kind == 'i' && !Int(fields[i])) || (kind == 'n' && !empty && !Int(fields[i])) ||
            (kind == 'r' && !Real(fields[i]))) {
            return false;
        }
    }
    return true;
}
