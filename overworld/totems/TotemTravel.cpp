/*
 * Reads the totem table and the live save to decide locks and arrival places, then passes the
 * arrival to the map.
 */
#include "overworld/totems/TotemTravel.h"

#include "core/save/VelkSaveData.h"
#include "overworld/VelkMap.h"

bool TotemTravel::IsUnlocked(int id) {
    const Totems::TotemEntry* totem = Totems::Get(id);
    // Without a save a totem counts as locked.
    return totem && VelkSaveData::current && VelkSaveData::current->GetGlobalSwitch(totem->switchID);
}

Totems::TotemEntry TotemTravel::Destination(const Totems::TotemEntry& totem) {
    Totems::TotemEntry place = totem;
    // The coordinates stay: with the switch on, map 5 at x, y becomes map 404 at the same x, y.
    if (place.mapID == kFirstMap && VelkSaveData::current && VelkSaveData::current->GetGlobalSwitch(kLaterSwitch)) {
        place.mapID = kFirstMapLater;
    }
    return place;
}

void TotemTravel::Travel(const Totems::TotemEntry& totem) {
    if (VelkMap* map = VelkMap::instance.get()) {
        const Totems::TotemEntry place = Destination(totem);
        map->WarpTotemDestinationChosen(place.mapID, place.x, place.y);
    }
}
