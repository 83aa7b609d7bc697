// The one stat formula of the live game: new units from their species record, and level changes.
#pragma once

#include "content/species/VelkMonstersMetadata.h"
#include "core/model/Unit.h"

#include <cstdint>
#include <memory>
#include <string>

class UnitFactory {
public:
    UnitFactory() = delete;

    // A new unit of species `name` at `level` with `rebirth` rebirths: full hp and mp, skills for that level
    // (drawn from the shared generator when the species knows more than four). None, with the log line
    // "---> " + name, when the species table lacks the species. The name is kept as given.
    static std::shared_ptr<Unit> CreateUnit(const std::string& name, int level, int rebirth = 0);
    // Rebuilds the unit's stats at `level` and `rebirths`; hp and mp are never raised, exp becomes 0, name,
    // skills, status and buffers stay. False (unit unchanged) when the species is unknown.
    static bool ChangeUnitLevel(Unit& unit, int level, int rebirths);
    // The stats of the current formula for the unit's own level and rebirths; level, experience, skills,
    // rebirths and battle state stay, hit points and stamina are never raised. Nothing for an unknown species.
    static void RebuildStats(Unit& unit);

    // Fills level, stats, exp, nextEXP and rebirths from a species record and its evolution tier, with the
    // rebirth and evolution bonuses of remote configuration. 32-bit float arithmetic, one operation at a time.
    static void SetStats(Unit& unit, const VelkMonstersMetadata::Entry& species, int tier, int level, int rebirth);
    // int(x) of the stat formulas: truncation toward zero, held to the 32-bit range.
    static std::int32_t Truncate(float value);
    // Experience needed for the next level.
    static int NextExpForLevel(int level);
};
