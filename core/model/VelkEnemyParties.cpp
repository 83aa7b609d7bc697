#include "core/model/VelkEnemyParties.h"

#include "core/config/Update2023.h"
#include "core/model/UnitFactory.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

std::unique_ptr<VelkEnemyParties::Table> VelkEnemyParties::data;

namespace {

constexpr std::string_view logPrefix = "[VelkEnemyParties] ";

// A boss keeps the factory's mp and stats but has fixed hit points and four fixed skills.
void makeBoss(Unit& unit, int fixedHP, const std::array<int, 4>& skills) {
    unit.hp = fixedHP;
    unit.maxHP = fixedHP;
    std::copy(skills.begin(), skills.end(), unit.skills.begin());
}

void append(Party& party, std::shared_ptr<Unit> unit) {
    if (unit) {
        party.units.push_back(std::move(unit));
    }
}

} // namespace

void VelkEnemyParties::Load() {
    if (data) {
        return;
    }
    data = std::make_unique<Table>(Build());
}

std::shared_ptr<const Party> VelkEnemyParties::Get(std::string_view name) {
    if (!data) {
        return nullptr;
    }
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
    // Both lists fall back entry by entry to these defaults, so a short or damaged list keeps its good entries.
    const std::vector<int> levels =
        Update2023::GetIntList("system-ex-levels", "9,99,13,22,23,25,25,23,25,25,26,23,23,19,20,22,20");
    const std::vector<int> hitPoints =
        Update2023::GetIntList("system-ex-hp", "9999,1000,1800,1400,1500,1400,3100,4200,9999");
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
                const auto found = table.find(std::string(source));
                if (found == table.end() || found->second->units.empty()) {
                    continue;
                }
                const Unit& boss = *found->second->units.front();
                auto copy = std::make_shared<Unit>(boss);
                UnitFactory::ChangeUnitLevel(*copy, levels[glaciaLevelIndex], 1);
                copy->hp = boss.maxHP;
                copy->maxHP = boss.maxHP;
                party->units.push_back(std::move(copy));
            }
        }
        for (const ExpansionRow& row : ExpansionRows()) {
            if (row.key != key) {
                continue;
            }
            // Held to the 32-bit range: the remote level may be any integer.
            const int level = static_cast<int>(std::clamp<std::int64_t>(
                static_cast<std::int64_t>(levels[static_cast<std::size_t>(row.levelIndex)]) + row.levelOffset,
                std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
            auto unit = UnitFactory::CreateUnit(std::string(row.species), level, 1);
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

    engine::Json teams;
    if (const auto text = engine::Resources::Text(wardensPath); !text) {
        engine::Log::Error(std::string(logPrefix) + "the warden teams \"" + std::string(wardensPath) +
                           "\" are missing; every warden party is empty");
    } else if (auto parsed = engine::Json::Parse(*text); !parsed.ok || !parsed.value.IsObject()) {
        engine::Log::Error(std::string(logPrefix) + "the warden teams are not a JSON object" +
                           (parsed.ok ? "" : " (" + parsed.error + ")") + "; every warden party is empty");
    } else {
        teams = std::move(parsed.value);
    }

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
            if (party->units.empty()) {
                engine::Log::Warning("EMPTY PARTY: " + key);
            }
            table.emplace(key, std::move(party));
        }
    }
}
