// The enemy party templates of every scripted battle: trainers, bosses, tamers, the expansion story and
// the warden teams. Built once at start-up; battles fight a copy, never the template.
#pragma once

#include "core/model/Party.h"
#include "engine/codec/Json.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class VelkEnemyParties {
public:
    using Table = std::map<std::string, std::shared_ptr<const Party>>;

    static constexpr std::string_view wardensPath = "Velk/PROJECT/resources/metadata/wardens";

    VelkEnemyParties() = delete;

    // Builds the table once; a later call keeps it. The fatal message naming the resource when the warden teams
    // are missing or not a JSON object: the table then stays none.
    static std::optional<std::string> Load();
    // The template under the upper-cased key, or none (also before Load).
    static std::shared_ptr<const Party> Get(std::string_view name);

    // A new table of all 168 templates from the species table, the skill trees, remote configuration and the
    // wardens resource; the warden levels are drawn from the shared generator. Warden teams that cannot be read
    // give empty warden parties (logged).
    static Table Build();

private:
    // A unit of a party with fixed levels; a boss when fixedHP is above 0.
    struct StoryRow {
        std::string_view key;
        std::string_view species;
        int level;
        int fixedHP = 0;
        std::array<int, 4> skills{};
    };
    // A unit of an expansion party, one rebirth, at level L[levelIndex] + levelOffset of the remote level list;
    // a boss with hp H[hpIndex] of the remote hp list when hpIndex is 0 or more.
    struct ExpansionRow {
        std::string_view key;
        std::string_view species;
        int levelIndex;
        int levelOffset = 0;
        int hpIndex = -1;
        std::array<int, 4> skills{};
    };

    static std::span<const StoryRow> StoryRows();
    static std::span<const ExpansionRow> ExpansionRows();
    static std::span<const std::string_view> ExpansionKeys();

    static void AddStoryParties(Table& table);
    static void AddExpansionParties(Table& table);
    static void AddWardenParties(Table& table);
    // The wardens resource as a JSON object; none, with the reason in `failure`, when it is missing or not one.
    static std::optional<engine::Json> ReadWardenTeams(std::string& failure);

    static std::unique_ptr<Table> data;
};
