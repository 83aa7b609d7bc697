// The line language of the older field's event scripts: comments, conditional lines with their choice and
// switch tests, and the keyword table (minimum field count, which fields are numbers, and whether the
// script goes on, waits, ends or leaves the scene after the command).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class EventScript {
public:
    enum class Then { Next, Wait, End, Stop };

    struct Keyword {
        std::string_view name;
        // Fields the line needs, counting the keyword.
        int minimumFields;
        Then then;
        // One letter per field after the keyword: 's' text, 'i' integer, 'r' real, 'n' integer or empty.
        std::string_view numbers;
    };

    // What one script line asks for.
    struct Line {
        // False for a comment and for a conditional line whose conditions fail.
        bool runs = false;
        std::string command;
    };

    EventScript() = delete;

    static std::span<const Keyword> Keywords();
    static const Keyword* Find(std::string_view keyword);
    // Comment, conditions and the command part of a loaded line.
    static Line Read(std::string_view line, bool lastChoiceFirst);
    // One condition of a conditional line's block ("CHOICE-FIRST", "SWITCH-NAME-ON", ...).
    static bool ConditionHolds(std::string_view condition, bool lastChoiceFirst);
    static std::vector<std::string> Split(std::string_view text, char separator);
    // True when every field the keyword marks as a number reads as one (trimmed, the whole text).
    static bool NumbersRead(const Keyword& keyword, const std::vector<std::string>& fields);
    static std::optional<int> Int(std::string_view field);
    static std::optional<float> Real(std::string_view field);
};
