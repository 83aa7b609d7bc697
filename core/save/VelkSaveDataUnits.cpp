// The unit operations of a game state.
#include "core/model/UnitFactory.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"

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

int VelkSaveData::PartyCount() const {
    return static_cast<int>(playerParty.units.size() + unreadablePartyUnits.size());
}

bool VelkSaveData::PartyHasRoom() const {
    return PartyCount() < partyLimit;
}

// A full party sends the unit to the live storage box, which the save writes, rather than to the older
// screens' storage list, which the live save never writes and so would lose it.
void VelkSaveData::ReceiveUnit(const std::shared_ptr<Unit>& unit) {
    // The factory gives none for a species the table lacks; nothing is received then.
    if (!unit) {
        engine::Log::Error("[VelkSaveData] ReceiveUnit: no unit to receive");
        return;
    }
    if (PartyHasRoom()) {
        playerParty.units.push_back(unit);
    } else {
        unit->Restore();
        playerHatchery.push_back(unit);
    }
    const std::string species = engine::Utf8::ToUpper(unit->name);
    SeeZarnling(species);
    CaptureZarnling(species);
}
