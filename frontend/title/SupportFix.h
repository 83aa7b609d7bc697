// A support fix: lines of commands addressed to one stored game's support code, applied whole or not at
// all. The first line names the fix ("ID,<id>"), each further line is one command. Every line is checked
// before anything changes (fields, decimal integers in the int range, catalogue items and species, levels
// 1 to 100, rebirths 0 to 10, sums that stay in the int range); only a fix that passes is applied to the
// working copy. Effects outside the save (the purchased-diamond total, the developer-tools preference)
// wait in the outcome until the copy has been stored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VelkSaveData;

class SupportFix {
public:
    // One command: its name and its fields after the name, in order: "n" a number, "item", "name",
    // "level", "rebirths" (optional, last), "id", "first", "last", "value".
    struct Command {
        std::string_view name;
        std::vector<std::string_view> fields;
    };
    static const std::vector<Command>& Commands();

    enum class Verdict { Applied, Wrong, Invalid };
    struct Outcome {
        Verdict verdict = Verdict::Wrong;
        // Why a fix was refused, for the log; names the line, never its content.
        std::string problem;
        // Diamonds of the DIAMONDS_PERMANENT lines, for the purchased-diamond total.
        int permanentDiamonds = 0;
        // The last DEBUG (true) or NODEBUG (false) line.
        std::optional<bool> developerTools;
    };

    // Checks `text` (the decoded fix) and, when it passes, applies it to `copy`, whose applied ids gain the
    // fix's id. A refused fix leaves the process-wide item amounts as they were; the copy is then to be
    // dropped.
    static Outcome Apply(std::string_view text, VelkSaveData& copy);
    // After the copy was stored: raises the purchased-diamond total once and sets or deletes the
    // developer-tools preference.
    static void Commit(const Outcome& outcome);
};
