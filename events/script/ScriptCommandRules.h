// The keys and ranges a script command needs for the interpreter to carry it out as written: the map tool
// refuses a map whose scripts break them, and the game refuses (one log line, the command skipped) one that
// reaches it anyway. Header only, so that the tool checks against the very rules the game applies.
#pragma once

#include "engine/codec/Json.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace script_rules {

// The switches a script may set: 1 to the last one a save keeps (VelkSaveData::maxSwitchId).
inline constexpr int kLastSwitchId = 10000;
// A DELAY longer than this would hold the player in the script for good.
inline constexpr double kLongestDelaySeconds = 60.0;

inline bool WholeNumber(const engine::Json& value, int& number) {
    return value.IsString() && engine::NumberText::ParseInt(value.Value(), number);
}

inline bool IsList(const engine::Json& value) {
    return value.IsArray();
}

// What is wrong with `command`, of the upper-cased and trimmed `type`; none when it can be carried out.
inline std::optional<std::string> Problem(std::string_view type, const engine::Json& command) {
    if (type == "SHOW-CHOICES") {
        const engine::Json& branches = command["BRANCHES"];
        const auto answer = [](const engine::Json& branch) {
            return branch.IsObject() && !branch["TEXT"].Value().empty() &&
                   (branch["ACTIONS"].IsNull() || IsList(branch["ACTIONS"]));
        };
        if (!IsList(branches) || branches.Count() != 2 || !answer(branches[0]) || !answer(branches[1])) {
            return "it needs two BRANCHES, each with a TEXT (and a list of ACTIONS when it has any)";
        }
    } else if (type == "CONTROL-SWITCHES") {
        int id = 0;
        if (!WholeNumber(command["ID"], id) || id < 1 || id > kLastSwitchId) {
            return "its ID \"" + engine::Utf8::Escaped(command["ID"].Value()) + "\" is no switch (1 to " +
                   std::to_string(kLastSwitchId) + ")";
        }
        if (!command["VALUE"].IsString()) {
            return "it has no VALUE";
        }
    } else if (type == "DELAY") {
        double seconds = 0;
        if (!command["DURATION"].IsString() || !engine::NumberText::ParseDouble(command["DURATION"].Value(), seconds) ||
            !std::isfinite(seconds) || seconds < 0 || seconds > kLongestDelaySeconds) {
            return "its DURATION \"" + engine::Utf8::Escaped(command["DURATION"].Value()) + "\" is not 0 to " +
                   std::to_string(static_cast<int>(kLongestDelaySeconds)) + " seconds";
        }
    } else if (type == "CONDITIONAL-BRANCH") {
        if (!IsList(command["CONDITIONS"])) {
            return "it has no list of CONDITIONS";
        }
        for (const engine::Json& condition : command["CONDITIONS"].Items()) {
            int id = 0;
            if (condition["TYPE"].Value() != "SWITCH" || !WholeNumber(condition["ID"], id) || id < 1 ||
                id > kLastSwitchId || !condition["VALUE"].IsString()) {
                return "a condition is not a SWITCH with an ID of 1 to " + std::to_string(kLastSwitchId) +
                       " and a VALUE";
            }
        }
        if (!IsList(command["TRUE-ACTIONS"])) {
            return "it has no list of TRUE-ACTIONS";
        }
    } else if (type == "MOVE-EVENT") {
        int target = 0;
        if (!WholeNumber(command["TARGET"], target) || target < -1) {
            return "its TARGET \"" + engine::Utf8::Escaped(command["TARGET"].Value()) +
                   "\" is no event (-1 for its own, else 0 or more)";
        }
        if (!IsList(command["SEQUENCE"])) {
            return "it has no SEQUENCE of moves";
        }
    } else if (type == "NATIVE-CALL") {
        if (command["TEXT"].Value().empty()) {
            return "it has no TEXT";
        }
    }
    return std::nullopt;
}

} // namespace script_rules
