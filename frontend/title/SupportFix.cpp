/*
 * Applies a decoded support fix to a working copy of the save, one line after another. Apply
 * splits the text into lines, wraps each in a Line that reads its fields and keeps the first
 * problem, and looks its name up in the table of Rows, whose effect changes the copy, the
 * process-wide item amounts or the Outcome. The first failing line ends the run, and Apply then
 * puts the item amounts back. Commit carries out what the Outcome gathered and comes after the
 * copy was stored.
 */
#include "frontend/title/SupportFix.h"

#include "content/species/VelkMonstersMetadata.h"
#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/TextSplit.h"
#include "engine/storage/Preferences.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>

namespace {

constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 100;
constexpr int kMostRebirths = 10;

// Takes the whole text or nothing: "12" gives 12 and "-5" gives -5, while "", "+5", " 5", "12x"
// and "2147483648" give nullopt. from_chars stops at the first foreign character without an error,
// so the test of stop against end is what turns "12x" away.
std::optional<int> DecimalInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Adds `amount` to `value` unless the sum leaves the int range.
bool AddWithin(int& value, int amount) {
    // The sum is made in long long because an int overflow would be undefined. For 2147483647 + 1
    // it holds 2147483648, which the range test refuses, and value keeps what it had.
    const long long sum = static_cast<long long>(value) + amount;
    if (sum < std::numeric_limits<int>::min() || sum > std::numeric_limits<int>::max()) {
        return false;
    }
    value = static_cast<int>(sum);
    return true;
}

// One command line being applied; every reader records the first problem and answers none.
class Line {
public:
    // The number counts from 1 and is used only in messages. The fields are views into the text
    // given to Apply, so that text must outlive the Line. At least one field is needed, since Name
    // reads the front one.
    Line(std::vector<std::string_view> fields, int number) : fields_(std::move(fields)), number_(number) {}

    // A missing field is recorded by Field and a malformed one here, so a nullopt from this method
    // comes with a problem on record. Field 0 is the command name, and the message counts from 1:
    // index 1 is reported as field 2.
    std::optional<int> Number(std::size_t field) {
        if (const std::optional<std::string_view> text = Field(field)) {
            if (std::optional<int> value = DecimalInt(*text)) {
                return value;
            }
            Fail("field " + std::to_string(field + 1) + " is not a decimal integer in the int range");
        }
        return std::nullopt;
    }
    // Both ends belong to the range: a level of 1 or 100 passes, 0 and 101 do not. When Number has
    // already failed, its problem stands and no range problem is added.
    std::optional<int> NumberWithin(std::size_t field, int low, int high, const char* what) {
        std::optional<int> value = Number(field);
        if (value && (*value < low || *value > high)) {
            Fail(std::string(what) + " out of range");
            return std::nullopt;
        }
        return value;
    }
    std::optional<std::string_view> Field(std::size_t field) {
        if (field >= fields_.size()) {
            Fail("too few fields");
            return std::nullopt;
        }
        return fields_[field];
    }
    // Tells whether an optional field was given without recording a problem, which Field would do.
    bool Has(std::size_t field) const { return field < fields_.size(); }
    std::string_view Name() const { return fields_.front(); }
    // Adds field 1 to `value`; false (recorded) on a bad number or a sum outside the int range.
    bool AddTo(int& value, std::size_t field = 1) {
        const std::optional<int> amount = Number(field);
        if (!amount) {
            return false;
        }
        if (!AddWithin(value, *amount)) {
            Fail("the sum leaves the int range");
            return false;
        }
        return true;
    }
    void Fail(const std::string& why) {
        if (problem_.empty()) {
            problem_ = "line " + std::to_string(number_) + " (" + std::string(Name()) + "): " + why;
        }
    }
    const std::string& problem() const { return problem_; }

private:
    std::vector<std::string_view> fields_;
    int number_;
    std::string problem_;
};

// A species unit of the fields from `field` on: name, level and optional rebirths.
std::shared_ptr<Unit> NewUnit(Line& line, std::size_t field) {
    const std::optional<std::string_view> name = line.Field(field);
    const std::optional<int> level = line.NumberWithin(field + 1, kLowestLevel, kHighestLevel, "level");
    // Left out, the rebirths are 0. Given but malformed or outside 0 to 10, they become nullopt,
    // which refuses the unit below instead of falling back to 0.
    std::optional<int> rebirths = 0;
    if (line.Has(field + 2)) {
        rebirths = line.NumberWithin(field + 2, 0, kMostRebirths, "rebirths");
    }
    if (!name || !level || !rebirths) {
        return nullptr;
    }
    // The species is looked up before CreateUnit, so an unknown name gets its own problem text.
    // The null test after the call catches what CreateUnit itself turns down.
    if (!VelkMonstersMetadata::Get(std::string(*name))) {
        line.Fail("unknown species");
        return nullptr;
    }
    std::shared_ptr<Unit> unit = VelkSaveData::CreateUnit(std::string(*name), *level, *rebirths);
    if (!unit) {
        line.Fail("the unit could not be made");
    }
    return unit;
}

// Removes every unit of exactly this name, not just the first, and leaves null entries in place. A
// name that matches nothing changes nothing, and the commands that call this still count it as
// success.
void RemoveNamed(std::vector<std::shared_ptr<Unit>>& units, std::string_view name) {
    std::erase_if(units, [name](const std::shared_ptr<Unit>& unit) { return unit && unit->name == name; });
}

// Only the exact text "TRUE" switches on. Any other value, "true" and "1" among them, switches off
// and is not reported as a problem.
bool SwitchValue(std::string_view text) {
    return text == "TRUE";
}

// Applies one command line to `save`; false (with the line's problem recorded) when it does not pass.
using Effect = std::function<bool(Line&, VelkSaveData&, SupportFix::Outcome&)>;

// The save parameter goes unused because item amounts live in the process-wide Inventory, not in
// the copy. That is why Apply notes the amounts beforehand and restores them on a refusal.
bool AddItem(Line& line, VelkSaveData&, SupportFix::Outcome&) {
    const std::optional<std::string_view> id = line.Field(1);
    InventoryEntry* entry = id ? Inventory::Get(*id) : nullptr;
    // A missing id was already recorded by Field. Only an id that was given but has no entry is
    // reported as unknown.
    if (id && !entry) {
        line.Fail("unknown item");
    }
    if (!entry) {
        return false;
    }
    // The sum is made on a local value and written back only when it fits, so a failing line
    // leaves the entry alone. The amount is field 2 here, since field 1 holds the item id.
    int amount = entry->amount();
    if (!line.AddTo(amount, 2)) {
        return false;
    }
    entry->setAmount(amount);
    return true;
}

// Silver traps are reached through a getter and a setter, so the member-pointer helper Add does
// not serve them. The steps are the same: read, add within the int range, write back.
bool AddSilverTraps(Line& line, VelkSaveData& save, SupportFix::Outcome&) {
    int traps = save.GetSilverTraps();
    if (!line.AddTo(traps)) {
        return false;
    }
    save.SetSilverTraps(traps);
    return true;
}

// Raises two sums by the same field: the diamonds in the copy and the total in the Outcome, which
// Commit later hands on. The total gathers over several lines, so lines of 50 and 20 leave 70.
// Both sums must stay in the int range.
bool AddPermanentDiamonds(Line& line, VelkSaveData& save, SupportFix::Outcome& outcome) {
    int total = outcome.permanentDiamonds;
    if (!line.AddTo(save.diamonds) || !line.AddTo(total)) {
        return false;
    }
    outcome.permanentDiamonds = total;
    return true;
}

bool AddUnit(Line& line, VelkSaveData& save, bool toParty) {
    std::shared_ptr<Unit> unit = NewUnit(line, 1);
    if (!unit) {
        return false;
    }
    // A unit meant for the party goes to the hatchery when the party has no room, so the line
    // still succeeds and the unit is not lost.
    if (toParty && save.PartyHasRoom()) {
        save.playerParty.units.push_back(std::move(unit));
    } else {
        save.playerHatchery.push_back(std::move(unit));
    }
    return true;
}

// Builds an effect that replaces one int member of the save with field 1. The member pointer is
// captured by value, so one helper serves each plain field. A bad number leaves the member as it
// was.
Effect Set(int VelkSaveData::*field) {
    return [field](Line& line, VelkSaveData& save, SupportFix::Outcome&) {
        const std::optional<int> value = line.Number(1);
        if (value) {
            save.*field = *value;
        }
        return value.has_value();
    };
}

// The adding counterpart of Set: with 100 coins in the copy, "COINS,50" leaves 150 and "COINS,-30"
// leaves 70. AddTo changes the member only when the sum fits.
Effect Add(int VelkSaveData::*field) {
    return [field](Line& line, VelkSaveData& save, SupportFix::Outcome&) { return line.AddTo(save.*field); };
}

// Only notes the wish in the Outcome, since the preference lies outside the copy. Each such line
// overwrites the one before, so the last one counts.
Effect Developer(bool on) {
    return [on](Line&, VelkSaveData&, SupportFix::Outcome& outcome) {
        outcome.developerTools = on;
        return true;
    };
}

struct Row {
    SupportFix::Command command;
    Effect effect;
};

// The commands in the order the support documents list them.
const std::vector<Row>& Rows() {
    // Built on the first call and kept for the life of the process, so the references and
    // iterators that callers take stay valid. A new command needs just a row here, because
    // Commands and Apply both read this table.
    static const std::vector<Row> rows{
        {{"PLAYER_X", {"n"}}, Set(&VelkSaveData::playerX)},
        {{"PLAYER_Y", {"n"}}, Set(&VelkSaveData::playerY)},
        {{"MAP_ID", {"n"}}, Set(&VelkSaveData::mapID)},
        {{"ITEM", {"item", "n"}}, AddItem},
        {{"GOLDEN_TRAP", {"n"}}, Add(&VelkSaveData::goldenTraps)},
        {{"SILVER_TRAP", {"n"}}, AddSilverTraps},
        {{"GOLDEN_BOX", {"n"}}, Add(&VelkSaveData::goldenBoxes)},
        {{"SILVER_BOX", {"n"}}, Add(&VelkSaveData::silverBoxes)},
        {{"DIAMONDS", {"n"}}, Add(&VelkSaveData::diamonds)},
        {{"DIAMONDS_PERMANENT", {"n"}}, AddPermanentDiamonds},
        {{"COINS", {"n"}}, Add(&VelkSaveData::coins)},
        {{"HEAL_PARTY", {}},
         [](Line&, VelkSaveData& save, SupportFix::Outcome&) {
             save.playerParty.restoreAllUnits();
             return true;
         }},
        {{"ADD_PARTY", {"name", "level", "rebirths"}},
         [](Line& line, VelkSaveData& save, SupportFix::Outcome&) { return AddUnit(line, save, true); }},
        {{"ADD_HATCHERY", {"name", "level", "rebirths"}},
         [](Line& line, VelkSaveData& save, SupportFix::Outcome&) { return AddUnit(line, save, false); }},
        {{"GLOBAL_SWITCH", {"id", "value"}},
         [](Line& line, VelkSaveData& save, SupportFix::Outcome&) {
             const std::optional<int> id = line.Number(1);
             const std::optional<std::string_view> value = line.Field(2);
             // The switch is set only when both fields were read, so a line with a bad id or no
             // value changes nothing.
             if (id && value) {
                 save.SetGlobalSwitch(*id, SwitchValue(*value));
             }
             return id && value;
         }},
        {{"GLOBAL_SWITCHES", {"first", "last", "value"}},
         [](Line& line, VelkSaveData& save, SupportFix::Outcome&) {
             const std::optional<int> first = line.Number(1);
             const std::optional<int> last = line.Number(2);
             const std::optional<std::string_view> value = line.Field(3);
             if (first && last && value) {
                 save.SetGlobalSwitches(*first, *last, SwitchValue(*value));
             }
             return first && last && value;
         }},
        {{"CLEAR_PARTY", {}},
         [](Line&, VelkSaveData& save, SupportFix::Outcome&) {
             save.playerParty.units.clear();
             return true;
         }},
        {{"CLEAR_HATCHERY", {}},
         [](Line&, VelkSaveData& save, SupportFix::Outcome&) {
             save.playerHatchery.clear();
             return true;
         }},
        {{"REMOVE_PARTY", {"name"}},
         [](Line& line, VelkSaveData& save, SupportFix::Outcome&) {
             const std::optional<std::string_view> name = line.Field(1);
             if (name) {
                 RemoveNamed(save.playerParty.units, *name);
             }
             return name.has_value();
         }},
        {{"REMOVE_HATCHERY", {"name"}},
         [](Line& line, VelkSaveData& save, SupportFix::Outcome&) {
             const std::optional<std::string_view> name = line.Field(1);
             if (name) {
                 RemoveNamed(save.playerHatchery, *name);
             }
             return name.has_value();
         }},
        {{"DEBUG", {}}, Developer(true)},
        {{"NODEBUG", {}}, Developer(false)},
    };
    return rows;
}

} // namespace

const std::vector<SupportFix::Command>& SupportFix::Commands() {
    // Copied from the rows once, so the published list cannot drift from what Apply carries out.
    static const std::vector<Command> commands = [] {
        std::vector<Command> all;
        for (const Row& row : Rows()) {
            all.push_back(row.command);
        }
        return all;
    }();
    return commands;
}

SupportFix::Outcome SupportFix::Apply(std::string_view text, VelkSaveData& copy) {
    // The amounts are noted by position, without ids. Putting them back relies on
    // Inventory::items() giving the same entries in the same order until Apply returns.
    std::vector<int> amounts;
    for (const InventoryEntry& entry : Inventory::items()) {
        amounts.push_back(entry.amount());
    }
    Outcome outcome;
    // Every refusal goes through here. It restores the item amounts and clears the diamond total
    // and the tools wish, so a Commit of a refused outcome would do nothing. The copy is not
    // rolled back and may hold the effects of earlier lines.
    const auto refuse = [&](Verdict verdict, std::string problem) {
        std::size_t index = 0;
        for (InventoryEntry& entry : Inventory::items()) {
            entry.setAmount(amounts[index++]);
        }
        outcome.verdict = verdict;
        outcome.problem = std::move(problem);
        outcome.permanentDiamonds = 0;
        outcome.developerTools.reset();
        return outcome;
    };

    const std::vector<std::string_view> lines = engine::SplitText(text, '\n');
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const int number = static_cast<int>(index) + 1;
        if (lines[index].empty()) {
            return refuse(Verdict::Wrong, "line " + std::to_string(number) + " is empty");
        }
        Line line(engine::SplitText(lines[index], ','), number);
        if (index == 0) {
            // The first line is handled before any command runs, so a text without a valid id, or
            // with one used before, changes nothing in the save. A repeated id is told apart from
            // a malformed text by the verdict Invalid instead of Wrong.
            const std::optional<int> id = line.Name() == "ID" ? line.Number(1) : std::nullopt;
            if (!id) {
                return refuse(Verdict::Wrong, "line 1 does not name the fix (ID,<integer>)");
            }
            if (std::ranges::find(copy.supportIDs, *id) != copy.supportIDs.end()) {
                return refuse(Verdict::Invalid, "the fix " + std::to_string(*id) + " was applied before");
            }
            // The id travels with the copy: once that copy is stored, the same fix is refused the
            // next time.
            copy.supportIDs.push_back(*id);
            continue;
        }
        // The name must match a row exactly. A name found in no row is passed over and the run
        // goes on. For "ID,7" followed by "COINS,50" on 100 coins, the copy gains id 7, holds 150
        // coins and the verdict is Applied.
        const auto row = std::ranges::find(Rows(), line.Name(), [](const Row& each) { return each.command.name; });
        if (row != Rows().end() && !row->effect(line, copy, outcome)) {
            return refuse(Verdict::Wrong, line.problem());
        }
    }
    outcome.verdict = Verdict::Applied;
    return outcome;
}

// Each call adds the diamond total again, so one outcome should be committed once.
void SupportFix::Commit(const Outcome& outcome) {
    if (outcome.permanentDiamonds != 0) {
        VelkSaveData::SecureDiamondAdd(outcome.permanentDiamonds);
    }
    // An empty developerTools means no line spoke of the tools, and the stored preference is then
    // left alone. Switching off deletes the key instead of storing a 0.
    if (outcome.developerTools) {
        if (*outcome.developerTools) {
            engine::Preferences::SetInt("debugger", 1);
        } else {
            engine::Preferences::DeleteKey("debugger");
        }
        engine::Preferences::Save();
    }
}
