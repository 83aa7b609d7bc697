/*
 * Turns the comma-separated species list into records, then fills in their growth values and
 * flattens the lines into a catalogue of names. AddLines must come first, since the later steps
 * only work on records that exist; ApplyGrowth must precede ApplyDerivedSpecies, which reads the
 * base species' growth. Records live in a deque in load order, and byName points into it for
 * look-ups by upper-cased name.
 */
#include "content/species/SpeciesTable.h"

#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"

#include <array>
#include <optional>

namespace {

constexpr std::string_view logPrefix = "[VelkMonstersMetadata] ";

// A later stage of a line: its name and the level at which the stage before it evolves.
struct Stage {
    std::string name;
    int level = 0;
};

// "NULL" (any case, upper-cased before this test) and an empty field both mean "no such stage".
bool IsNoStage(const std::string& field) {
    return field.empty() || field == "NULL";
}

// NAME/LEVEL; the level ends at a second '/', if any. None when the name is empty or the level no integer.
std::optional<Stage> ParseStage(const std::string& field) {
    // A field "NAME/12/X" gives NAME and 12, as the text after the second slash is dropped. "NAME"
    // without a slash and "/12" without a name both give none.
    const auto slash = field.find('/');
    if (slash == std::string::npos || slash == 0) {
        return std::nullopt;
    }
    const auto levelText = std::string_view(field).substr(slash + 1);
    int level = 0;
    if (!engine::NumberText::ParseInt(levelText.substr(0, levelText.find('/')), level)) {
        return std::nullopt;
    }
    return Stage{field.substr(0, slash), level};
}

// Keeps empty pieces, so fields hold their positions: "A,,B" gives "A", "" and "B", and a trailing
// separator adds one empty piece. The pieces are views into the text, which has to outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

// The eight species whose growth is computed from a base species: each stat is the base value times the
// factor, truncated to a whole number, plus the bonus; speed takes the bonus only.
struct DerivedRule {
    std::string_view name;
    std::string_view base;
    float hpFactor;
    int hpBonus;
    float atkFactor;
    int atkBonus;
    float defFactor;
    int defBonus;
    int speedBonus;
};

// No base is itself a derived species, so the order of the rules doesn't matter. A rule based on
// another derived species would have to stand after that one.
constexpr std::array<DerivedRule, 8> derivedRules = {{
    {"DARINE", "DUZIV", 1.1f, 0, 1.1f, 0, 1.1f, 0, 0},
    {"HEXIA", "VENTRA", 1.1f, 0, 1.1f, 10, 1.1f, 0, 0},
    {"KROWR", "LUXA", 1.1f, 0, 1.1f, 4, 1.1f, 0, 10},
    {"OGOON", "FONA", 1.1f, 6, 1.1f, 0, 1.1f, 0, 7},
    {"TIKALA", "NARA", 1.1f, 0, 1.1f, 4, 1.1f, 4, 0},
    {"TITAN", "GRUNDA", 1.1f, 0, 1.1f, 4, 1.1f, 7, 0},
    {"ZIEGLER", "OMNICRON", 1.1f, 5, 1.1f, 5, 1.1f, 5, 3},
    {"LUHAVA", "VENTRA", 1.06f, 2, 1.0f, 4, 1.13f, 0, 1},
}};

// The records of one line of the species list, first stage first; none (after a log line) when the line
// breaks the format.
std::vector<SpeciesEntry> ReadLine(std::string_view line) {
    // The fields are first stage, second stage, third stage, rareness and element; further fields
    // are ignored.
    const auto raw = Split(line, ',');
    if (raw.size() < 5) {
        engine::Log::Error(std::string(logPrefix) + "Skipped a line with fewer than five fields: " + std::string(line));
        return {};
    }
    std::array<std::string, 5> fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Upper-casing here makes the stored names match the upper-cased look-ups of Get, and lets
        // IsNoStage recognise "null" in any case.
        fields[i] = engine::Utf8::ToUpper(raw[i]);
    }
    int rareness = 0;
    // A bad rareness doesn't cost the line: it is logged and the species are kept with rareness 0.
    if (!engine::NumberText::ParseInt(fields[3], rareness)) {
        rareness = 0;
        engine::Log::Error("==]1 Could not parse for " + std::string(line) + " /// " + std::string(raw[3]));
    }

    std::vector<SpeciesEntry> stages(1);
    stages[0].name = fields[0];
    // Stops at the first absent stage, so a third stage behind an empty second one is not read.
    // "A,B/16,C/32,2,X" gives A evolving to B at 16, B to C at 32, and C with no evolution.
    for (std::size_t field = 1; field <= 2 && !IsNoStage(fields[field]); ++field) {
        const auto stage = ParseStage(fields[field]);
        if (!stage) {
            engine::Log::Error(std::string(logPrefix) +
                               "Skipped a line whose evolution is not NAME/LEVEL: " + std::string(line));
            return {};
        }
        // The evolution belongs to the stage before, so it must be written before emplace_back
        // makes the new stage the last one.
        stages.back().evolutionName = stage->name;
        stages.back().evolutionLevel = stage->level;
        stages.emplace_back().name = stage->name;
    }
    // All stages share the line's rareness, element and first-stage name. The growth values are
    // placeholders that remain for a species without a growth row or derived rule.
    for (auto& stage : stages) {
        stage.hpGrowth = 1;
        stage.atkGrowth = 1;
        stage.defGrowth = 1;
        stage.speedGrowth = 0;
        stage.rareness = rareness;
        stage.element = fields[4];
        stage.tier1Name = fields[0];
    }
    return stages;
}

// The product is truncated before the bonus is added: base 55 with factor 1.1 and bonus 10 gives
// 60.5, then 60, then 70.
float Derive(float base, float factor, int bonus) {
    const float product = base * factor;
    return static_cast<float>(static_cast<int>(product) + bonus);
}

} // namespace

// A line is taken whole or not at all, so no record is left pointing to an evolution that was
// refused.
void SpeciesTable::AddLines(std::string_view text) {
    for (const auto line : Split(text, '\n')) {
        if (line.empty()) {
            continue;
        }
        auto stages = ReadLine(line);
        bool repeated = false;
        for (std::size_t i = 0; i < stages.size(); ++i) {
            // The stages of this line aren't in byName yet, so they are also compared with each
            // other. Two comparisons are enough because a line has at most three stages.
            repeated = repeated || byName.contains(stages[i].name) || (i > 0 && stages[i].name == stages[0].name) ||
                       (i > 1 && stages[i].name == stages[1].name);
        }
        if (repeated) {
            engine::Log::Error(std::string(logPrefix) + "Skipped a line naming a species twice: " + std::string(line));
            continue;
        }
        for (auto& stage : stages) {
            // The key is taken from the stored record, as stage has been moved from. A deque keeps
            // its elements in place when it grows at the end, which keeps the pointers in byName
            // good; a vector would not.
            auto& added = entries.emplace_back(std::move(stage));
            byName.emplace(added.name, &added);
        }
    }
}

void SpeciesTable::ApplyGrowth(std::span<const SpeciesGrowth> rows) {
    for (const auto& row : rows) {
        auto* entry = Find(std::string(row.name));
        if (entry == nullptr) {
            engine::Log::Error(std::string(logPrefix) + "The species list lacks " + std::string(row.name) +
                               " of the growth table");
            continue;
        }
        entry->hpGrowth = static_cast<float>(row.hp);
        entry->atkGrowth = static_cast<float>(row.atk);
        entry->defGrowth = static_cast<float>(row.def);
        entry->speedGrowth = static_cast<float>(row.speed);
    }
}

// Bases are only read, so a second run gives the same values. Run before ApplyGrowth, it would
// work from the placeholders.
void SpeciesTable::ApplyDerivedSpecies() {
    for (const auto& rule : derivedRules) {
        const auto* base = Find(std::string(rule.base));
        auto* entry = Find(std::string(rule.name));
        if (base == nullptr || entry == nullptr) {
            engine::Log::Error(std::string(logPrefix) + "The species list lacks " + std::string(rule.name) +
                               " or its base " + std::string(rule.base));
            continue;
        }
        entry->hpGrowth = Derive(base->hpGrowth, rule.hpFactor, rule.hpBonus);
        entry->atkGrowth = Derive(base->atkGrowth, rule.atkFactor, rule.atkBonus);
        entry->defGrowth = Derive(base->defGrowth, rule.defFactor, rule.defBonus);
        entry->speedGrowth = base->speedGrowth + static_cast<float>(rule.speedBonus);
    }
}

void SpeciesTable::BuildCatalogue(std::span<const std::string_view> firstStages) {
    monsterList.clear();
    for (const auto name : firstStages) {
        const auto* entry = Get(name);
        // A line lists at most three stages, so at most two evolutions follow its first stage.
        for (int stage = 0; stage < 3 && entry != nullptr; ++stage) {
            monsterList.push_back(entry->name);
            // An evolution level of 0 or less ends the line in the catalogue, even if a name is
            // given.
            entry = entry->evolutionLevel > 0 && !entry->evolutionName.empty() ? Get(entry->evolutionName) : nullptr;
        }
    }
}

const SpeciesEntry* SpeciesTable::Get(std::string_view name) const {
    const auto found = byName.find(engine::Utf8::ToUpper(name));
    return found == byName.end() ? nullptr : found->second;
}

std::string SpeciesTable::GetTier1Name(std::string_view monsterName) const {
    const auto* entry = Get(monsterName);
    return entry == nullptr ? std::string() : entry->tier1Name;
}

// For rareness 3 to 5 the tier counts back from the end of the line: three stages give 0, 1, 2,
// two give 1, 2 and a single stage gives 2. Rareness 2 gives 1 at the last stage only, 6 gives 2
// at every stage, and other values give 0.
int SpeciesTable::GetTierValue(std::string_view name) const {
    const auto* entry = Get(name);
    if (entry == nullptr) {
        return 0;
    }
    switch (entry->rareness) {
    case 2:
        return entry->evolutionName.empty() ? 1 : 0;
    case 3:
    case 4:
    case 5: {
        if (entry->evolutionName.empty()) {
            return 2;
        }
        const auto* next = Get(entry->evolutionName);
        return next != nullptr && next->evolutionName.empty() ? 1 : 0;
    }
    case 6:
        return 2;
    default:
        return 0;
    }
}

// Unlike Get, doesn't change the case, so rows and rules must name species in upper case.
SpeciesEntry* SpeciesTable::Find(const std::string& name) {
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}
