/*
 * Turns a map id into the settings in which it differs from an ordinary 21 by 12 map; an id
 * without a case keeps the defaults. The answer depends on the id alone, except for map 165, which
 * also reads the live save.
 */
#include "overworld/map/MapGeometry.h"

#include "core/save/VelkSaveData.h"

MapGeometry::Entry MapGeometry::For(int mapID) {
    Entry entry;
    switch (mapID) {
    case 175:
    case 177:
        entry.underPicture = "IceBridgeBG";
        break;
    case 176:
        entry = {"IceBridgeBG", 63, 12, true, Zoom::Following};
        break;
    case 217:
    case 218:
    case 219:
    case 221:
        entry.underPicture = "TowerBG";
        break;
    case 226:
        entry = {"TowerBG", 21, 35, true, Zoom::Following};
        break;
    case 228:
    case 229:
    case 230:
    case 231:
    case 232:
    case 234:
        entry.zoom = Zoom::SetByOpening;
        entry.opening = true;
        break;
    case 233:
        entry.zoom = Zoom::Flat;
        entry.opening = true;
        entry.unlocksCamera = true;
        break;
    case 165:
        // With no game loaded the switch counts as off.
        if (!VelkSaveData::current || !VelkSaveData::current->GetGlobalSwitch(155)) {
            entry.zoom = Zoom::Flat;
            entry.unlocksCamera = true;
        }
        break;
    default:
        break;
    }
    return entry;
}
