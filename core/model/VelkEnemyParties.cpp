/*
 * Builds the table of enemy parties by key and hands out shared read-only templates from it. Load
 * first reads the warden teams as a check, then Build reads them again and fills a new table in
 * three steps: story rows, expansion rows, warden teams. UnitFactory makes the units; one of
 * unknown species comes back null and is left out of its party. Each step stores its parties with
 * emplace, so the first party under a key stays. Get finds nothing until Load has succeeded.
 */
#include "core/model/VelkEnemyParties.h"

#include "core/config/Update2023.h"
#include "core/model/UnitFactory.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// Null until Load succeeds; Load and Get both take a non-null pointer as the sign that the table
// is complete.
std::unique_ptr<VelkEnemyParties::Table> VelkEnemyParties::data;

namespace {

constexpr std::string_view logPrefix = "[VelkEnemyParties] ";
constexpr int kMinLevel = 1;
constexpr int kMaxLevel = 100;
constexpr int kMaxBossHP = 999999;

// A boss keeps the factory's mp and stats but has fixed hit points and four fixed skills.
void makeBoss(Unit& unit, int fixedHP, const std::array<int, 4>& skills) {
    unit.hp = fixedHP;
    unit.maxHP = fixedHP;
    // Overwrites in place and adds no elements, so the unit needs at least four skill slots
    // beforehand.
    std::copy(skills.begin(), skills.end(), unit.skills.begin());
}

void append(Party& party, std::shared_ptr<Unit> unit) {
    if (unit) {
        party.units.push_back(std::move(unit));
    }
}

} // namespace

std::optional<std::string> VelkEnemyParties::Load() {
    if (data) {
        return std::nullopt;
    }
    // 65 empty warden parties would let the game run without its wardens: a missing resource ends start-up.
    if (std::string failure; !ReadWardenTeams(failure)) {
        return failure;
    }
    data = std::make_unique<Table>(Build());
    return std::nullopt;
}

std::optional<engine::Json> VelkEnemyParties::ReadWardenTeams(std::string& failure) {
    const auto text = engine::Resources::Text(wardensPath);
    if (!text) {
        failure = "The warden teams " + std::string(wardensPath) + " are missing";
        return std::nullopt;
    }
    auto parsed = engine::Json::Parse(*text);
    if (!parsed.ok || !parsed.value.IsObject()) {
        // The parser's reason is added only when parsing failed; valid JSON of another kind, such
        // as an array, gets the plain message.
        failure = "The warden teams " + std::string(wardensPath) + " are not a JSON object" +
                  (parsed.ok ? "" : " (" + parsed.error + ")");
        return std::nullopt;
    }
    return std::move(parsed.value);
}

std::shared_ptr<const Party> VelkEnemyParties::Get(std::string_view name) {
    if (!data) {
        return nullptr;
    }
    // Table keys are stored as written and only the query is upper-cased, so a key with lower-case
    // letters could never be found.
    const auto found = data->find(engine::Utf8::ToUpper(name));
    return found == data->end() ? nullptr : found->second;
}

VelkEnemyParties::Table VelkEnemyParties::Build() {
    Table table;
    AddStoryParties(table);
    AddExpansionParties(table);
    AddWardenParties(table);
    return table;
}

void VelkEnemyParties::AddStoryParties(Table& table) {
    const auto rows = StoryRows();
    for (auto first = rows.begin(); first != rows.end();) {
        // A party is one unbroken run of rows with the same key. If a key came back after another
        // one, its second run would form a party of its own that emplace then drops.
        const auto end = std::find_if(first, rows.end(), [&](const StoryRow& row) { return row.key != first->key; });
        auto party = std::make_shared<Party>();
        for (auto row = first; row != end; ++row) {
            auto unit = UnitFactory::CreateUnit(std::string(row->species), row->level);
            if (unit && row->fixedHP > 0) {
                makeBoss(*unit, row->fixedHP, row->skills);
            }
            append(*party, std::move(unit));
        }
        table.emplace(std::string(first->key), std::move(party));
        first = end;
    }
}

void VelkEnemyParties::AddExpansionParties(Table& table) {
    // Both lists fall back entry by entry to these defaults, so a short or damaged list keeps its good entries;
    // a level or hit points that no unit can have fall back too.
    const std::vector<int> levels = Update2023::GetIntList(
        "system-ex-levels", "9,99,13,22,23,25,25,23,25,25,26,23,23,19,20,22,20", kMinLevel, kMaxLevel);
    const std::vector<int> hitPoints =
        Update2023::GetIntList("system-ex-hp", "9999,1000,1800,1400,1500,1400,3100,4200,9999", 1, kMaxBossHP);
    constexpr int glaciaLevelIndex = 13;
    constexpr std::array<std::string_view, 5> glaciaSources = {"EXPANSION-WARDEN-MERIDA", "EXPANSION-WARDEN-ULRICH",
                                                               "EXPANSION-WARDEN-NADINE", "EXPANSION-WARDEN-FENRIR",
                                                               "EXPANSION-WARDEN-ZETTA"};

    for (const std::string_view key : ExpansionKeys()) {
        auto party = std::make_shared<Party>();
        if (key == "EXPANSION-GLACIA") {
            // Copies of the five expansion wardens rebuilt at level L13 with one rebirth; each keeps its source's
            // fixed hit points and skills, and the sources stay as they are.
            for (const std::string_view source : glaciaSources) {
                // Only parties already in the table can be copied, so the five source keys must
                // come before EXPANSION-GLACIA in ExpansionKeys(); a source not yet built is
                // skipped.
                const auto found = table.find(std::string(source));
                if (found == table.end() || found->second->units.empty()) {
                    continue;
                }
                const Unit& boss = *found->second->units.front();
                auto copy = std::make_shared<Unit>(boss);
                UnitFactory::ChangeUnitLevel(*copy, levels[glaciaLevelIndex], 1);
                // Comes after the level change, which recomputes the stats and would replace the
                // fixed hit points. The source's maxHP fills both fields, so the copy starts at
                // full health.
                copy->hp = boss.maxHP;
                copy->maxHP = boss.maxHP;
                party->units.push_back(std::move(copy));
            }
        }
        // Runs for EXPANSION-GLACIA too: rows under that key join after the copies.
        for (const ExpansionRow& row : ExpansionRows()) {
            if (row.key != key) {
                continue;
            }
            // The offset may take a level at the edge of the range past it.
            const int level =
                std::clamp(levels[static_cast<std::size_t>(row.levelIndex)] + row.levelOffset, kMinLevel, kMaxLevel);
            // With the default level 99, an offset of 2 would give 101, and the unit is made at
            // 100.
            auto unit = UnitFactory::CreateUnit(std::string(row.species), level, 1);
            // Index 0 is a valid entry of the hit point list; the default of -1 leaves the unit
            // with the factory's own hit points and skills.
            if (unit && row.hpIndex >= 0) {
                makeBoss(*unit, hitPoints[static_cast<std::size_t>(row.hpIndex)], row.skills);
            }
            append(*party, std::move(unit));
        }
        table.emplace(std::string(key), std::move(party));
    }
}

void VelkEnemyParties::AddWardenParties(Table& table) {
    constexpr std::array<std::pair<std::string_view, int>, 7> wardens = {
        {{"DARINE", 10}, {"HEXIA", 10}, {"OGOON", 10}, {"KROWR", 10}, {"TIKALA", 10}, {"TITAN", 10}, {"ZIEGLER", 5}}};

    std::string failure;
    std::optional<engine::Json> read = ReadWardenTeams(failure);
    if (!read) {
        engine::Log::Error(std::string(logPrefix) + failure + "; every warden party is empty");
    }
    // After a failed read this is a default value and the loops below still run, so all 65 keys
    // exist with empty parties.
    const engine::Json teams = read ? std::move(*read) : engine::Json();

    for (const auto& [warden, count] : wardens) {
        for (int n = 1; n <= count; ++n) {
            const std::string key = std::string(warden) + "-" + std::to_string(n);
            auto party = std::make_shared<Party>();
            for (const engine::Json& element : teams[key].Items()) {
                if (!element.IsString()) {
                    continue;
                }
                const std::string species = engine::Utf8::ToUpper(engine::Utf8::Trim(element.Value()));
                // Drawn once per program start: the levels then stay in the template until the process ends.
                const int level = warden == "ZIEGLER" ? 99 : engine::Random::Range(82, 92);
                append(*party, UnitFactory::CreateUnit(species, level, 1));
            }
            // Reported but still stored: Get then returns a party without units, not null.
            if (party->units.empty()) {
                engine::Log::Warning("EMPTY PARTY: " + key);
            }
            table.emplace(key, std::move(party));
        }
    }
}
