// The unit operations of a game state.
#include "core/model/UnitFactory.h"
#include "core/save/VelkSaveData.h"

#include <algorithm>

std::shared_ptr<Unit> VelkSaveData::CreateUnit(const std::string& name, int level, int rebirth) {
    return UnitFactory::CreateUnit(name, level, rebirth);
}

bool VelkSaveData::ChangeUnitLevel(Unit& unit, int level, int rebirths) {
    return UnitFactory::ChangeUnitLevel(unit, level, rebirths);
}

bool VelkSaveData::IsEntirePartyReborn(int rebirths) const {
    return std::all_of(playerParty.units.begin(), playerParty.units.end(),
                       [rebirths](const std::shared_ptr<Unit>& unit) { return unit->rebirths >= rebirths; });
}
