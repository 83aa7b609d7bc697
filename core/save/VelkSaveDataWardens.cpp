// The warden tables: each warden's claim switch and shadow switches, and the map events that stand for
// the shadows on the overworld.
#include "core/save/VelkSaveData.h"

namespace {

// Builds the fixed tables that tie each warden's name to one claim switch, a run of shadow
// switches and a set of map events. The name is the link between them, so it must be spelled the
// same in each table. SwitchRange includes both ends, so 501 to 510 gives ten ids.
std::vector<int> SwitchRange(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) {
        ids.push_back(id);
    }
    return ids;
}

} // namespace

// These ids lie above the shadow runs, which end at 565. WriteSwitch refuses ids above
// maxSwitchId, so a new one has to stay within that limit.
const std::map<std::string, int> VelkSaveData::WardenClaimSwitches = {
    {"DARINE", 601}, {"HEXIA", 602}, {"TITAN", 603}, {"OGOON", 604}, {"KROWR", 605}, {"TIKALA", 606}, {"ZIEGLER", 607},
};

// The runs touch: DARINE ends at 510 and HEXIA starts at 511, so lengthening one of the first six
// would overlap the next warden's switches.
const std::map<std::string, std::vector<int>> VelkSaveData::WardenShadowSwitches = {
    {"DARINE", SwitchRange(501, 510)},  {"HEXIA", SwitchRange(511, 520)}, {"TITAN", SwitchRange(521, 530)},
    {"OGOON", SwitchRange(531, 540)},   {"KROWR", SwitchRange(541, 550)}, {"TIKALA", SwitchRange(551, 560)},
    {"ZIEGLER", SwitchRange(561, 565)},
};

// Ordered by map, then event. Five shadows stand on two maps; `_duplicateWardenNPCs` names one of each pair.
const std::vector<VelkSaveData::WardenNPC> VelkSaveData::_allWardenNPCs = {
    {"DARINE", 13, 12, 2},  {"OGOON", 19, 10, 2},   {"TITAN", 26, 13, 1},    {"DARINE", 28, 15, 3},
    {"KROWR", 29, 7, 7},    {"ZIEGLER", 29, 8, 2},  {"TITAN", 37, 6, 2},     {"KROWR", 40, 11, 6},
    {"TIKALA", 49, 12, 9},  {"DARINE", 51, 10, 4},  {"KROWR", 57, 8, 5},     {"OGOON", 58, 6, 3},
    {"DARINE", 64, 7, 5},   {"TITAN", 69, 9, 3},    {"OGOON", 70, 18, 4},    {"KROWR", 77, 4, 4},
    {"DARINE", 83, 14, 6},  {"TIKALA", 84, 10, 8},  {"ZIEGLER", 84, 11, 3},  {"OGOON", 85, 16, 5},
    {"TITAN", 94, 8, 4},    {"DARINE", 98, 5, 7},   {"KROWR", 107, 5, 3},    {"DARINE", 117, 8, 8},
    {"ZIEGLER", 117, 9, 4}, {"OGOON", 118, 10, 7},  {"TITAN", 123, 6, 5},    {"KROWR", 126, 10, 2},
    {"OGOON", 128, 10, 6},  {"KROWR", 131, 11, 1},  {"HEXIA", 134, 21, 10},  {"TITAN", 146, 15, 6},
    {"HEXIA", 152, 9, 9},   {"OGOON", 160, 15, 10}, {"TITAN", 162, 11, 7},   {"HEXIA", 168, 16, 8},
    {"DARINE", 172, 9, 9},  {"TIKALA", 175, 7, 7},  {"TITAN", 179, 12, 1},   {"HEXIA", 180, 28, 7},
    {"DARINE", 190, 8, 10}, {"HEXIA", 203, 11, 6},  {"ZIEGLER", 204, 12, 5}, {"TIKALA", 244, 9, 6},
    {"HEXIA", 246, 9, 5},   {"TIKALA", 249, 8, 5},  {"TITAN", 252, 6, 4},    {"TIKALA", 260, 7, 4},
    {"HEXIA", 262, 3, 4},   {"OGOON", 264, 6, 8},   {"TIKALA", 266, 5, 3},   {"OGOON", 267, 6, 9},
    {"HEXIA", 268, 6, 3},   {"TIKALA", 271, 2, 2},  {"HEXIA", 278, 11, 2},   {"TITAN", 281, 6, 8},
    {"KROWR", 284, 3, 9},   {"TIKALA", 285, 7, 1},  {"TITAN", 286, 7, 9},    {"HEXIA", 289, 5, 1},
    {"KROWR", 292, 15, 10}, {"KROWR", 293, 11, 8},  {"TITAN", 295, 10, 10},  {"OGOON", 298, 6, 5},
    {"TIKALA", 300, 4, 3},  {"OGOON", 400, 6, 1},   {"ZIEGLER", 401, 5, 1},  {"DARINE", 402, 11, 1},
    {"TIKALA", 409, 8, 10}, {"KROWR", 410, 16, 7},
};

// Each pair is the map and event of a row above, so a change to that row must be made here too.
// For example, {29, 7} is the KROWR row ending in 7, and the other row with that name and number
// is on map 410.
const std::vector<std::pair<int, int>> VelkSaveData::_duplicateWardenNPCs = {
    {29, 7}, {298, 6}, {179, 12}, {252, 6}, {300, 4},
};
