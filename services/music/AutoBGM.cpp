/*
 * Chooses the background track for a map id in two stages: a fixed table, then exceptions that
 * depend on story progress. Load expands the compact runs into the shared map `data`, one entry
 * for each id, and has to run before Get finds anything. Get looks the id up first and then tries
 * the exceptions from top to bottom, returning at the first that applies. The switches are read
 * anew on each call, so the same id can give another track later in the story.
 */
#include "services/music/AutoBGM.h"

#include "services/util/ServiceHooks.h"

#include <initializer_list>
#include <string_view>

namespace {

// Runs of consecutive map ids with the same track. Map 253 has no entry; map 234's track is empty;
// 235 to 252 alternate between two interiors and are added by Load.
struct Run {
    // Both ends are inclusive; a single map has the same number twice.
    int first;
    int last;
    std::string_view track;
};
// No two runs share an id, so their order does not affect the result. Keep it that way when adding
// one: Load assigns by id, and a later run would silently replace an earlier one.
constexpr Run kRuns[] = {
    {1, 2, "X-INTERIOR-HOUSE-1"},
    {3, 7, "X-ROUTE-1"},
    {8, 10, "X-CITY-1"},
    {11, 11, "X-INTERIOR-GYM"},
    {12, 12, "X-CITY-1"},
    {13, 17, "X-DUNGEON-CAVE"},
    {18, 19, "X-ROUTE-2"},
    {20, 23, "X-CITY-2"},
    {24, 28, "X-ROUTE-2"},
    {29, 29, "X-CITY-2"},
    {30, 43, "X-ROUTE-3"},
    {44, 44, "X-THEME-MALK"},
    {45, 45, "X-ROUTE-3"},
    {46, 51, "X-ROUTE-4"},
    {52, 54, "X-DUNGEON-CAVE"},
    {55, 58, "X-ROUTE-4"},
    {59, 61, "X-CITY-4"},
    {62, 67, "X-THEME-ULZAR"},
    {68, 78, "X-ROUTE-5"},
    {79, 83, "X-DUNGEON-MAZE"},
    {84, 86, "X-ROUTE-5"},
    {87, 87, "X-ROUTE-3"},
    {88, 88, "X-THEME-ULZAR"},
    {89, 98, "X-ROUTE-6"},
    {99, 100, "X-SCENE-ZARNBOX"},
    {101, 111, "X-ROUTE-6"},
    {112, 114, "X-ROUTE-7"},
    {115, 116, "X-CITY-7"},
    {117, 117, "X-THEME-SPENCER"},
    {118, 119, "X-CITY-7"},
    {120, 127, "X-DUNGEON-SEWERS"},
    {128, 130, "X-THEME-SPENCER"},
    {131, 137, "X-ROUTE-7"},
    {138, 139, "X-SCENE-SHIP"},
    {140, 150, "X-ROUTE-8"},
    {151, 162, "X-DUNGEON-CAVE"},
    {163, 163, "X-THEME-CHAMPION"},
    {164, 164, "X-THEME-VENTRA"},
    {165, 165, "X-DUNGEON-CAVE"},
    {166, 169, "X-ROUTE-8"},
    {170, 180, "X-ROUTE-9"},
    {181, 181, "X-THEME-ZARNGUARD"},
    {182, 189, "X-ROUTE-9"},
    {190, 194, "X-SCENE-SUSPENSE"},
    {195, 196, "X-INTERIOR-HOUSE-1"},
    {197, 199, "X-ROUTE-9"},
    {200, 202, "X-DUNGEON-CAVE"},
    {203, 205, "X-ROUTE-9"},
    {206, 209, "X-SCENE-SUSPENSE"},
    {210, 226, "X-DUNGEON-TOWER"},
    {227, 227, "X-THEME-MALK"},
    {228, 232, "X-THEME-OMNICRON-FULL"},
    {233, 233, "X-SCENE-EPILOGUE"},
    {234, 234, ""},
    {254, 266, "X-INTERIOR-HOUSE-1"},
    {267, 267, "X-ROUTE-2"},
    {268, 272, "X-INTERIOR-HOUSE-1"},
    {273, 277, "X-ROUTE-5"},
    {278, 290, "X-INTERIOR-HOUSE-1"},
    {291, 291, "M-CHAMPION"},
    {292, 292, "X-CITY-2"},
    {293, 294, "X-CITY-7"},
    {295, 295, "X-ROUTE-7"},
    {296, 296, "X-SCENE-VOLLEYBALL"},
    {297, 297, "X-INTERIOR-HOUSE-1"},
    {298, 300, "NONE"},
    {301, 307, "E-ROUTE-NETHERWORLD"},
    {308, 308, "X-CITY-2"},
    {309, 311, "E-ROUTE-NETHERWORLD"},
    {312, 316, "X-DUNGEON-CAVE"},
    {317, 321, "X-DUNGEON-SEWERS"},
    {322, 322, "X-THEME-ULZAR"},
    {323, 323, "X-DUNGEON-SEWERS"},
    {324, 324, "X-CITY-2"},
    {325, 327, "E-THEME-DENEVE"},
    {328, 328, "NONE"},
    {329, 329, "E-THEME-DENEVE-2-INTRO"},
    {330, 334, "E-THEME-DENEVE-2"},
    {335, 335, "X-ROUTE-6-OLD"},
    {336, 342, "X-ROUTE-7"},
    {343, 343, "X-THEME-ULZAR"},
    {344, 353, "X-ROUTE-8"},
    {354, 354, "X-THEME-ULZAR"},
    {355, 363, "X-ROUTE-2-STORM"},
    {364, 364, "X-THEME-ULZAR-STORM-INTRO"},
    {365, 367, "X-ROUTE-3"},
    {368, 371, "X-DUNGEON-CAVE"},
    {372, 375, "X-ROUTE-3"},
    {376, 376, "X-THEME-ULZAR"},
    {377, 385, "X-ROUTE-7"},
    {386, 386, "X-THEME-ULZAR"},
    {387, 387, "E-THEME-DENEVE-2"},
    {388, 394, "X-INTERIOR-SHOP"},
    {395, 397, "X-THEME-MALK"},
    {398, 401, "NONE"},
    {402, 410, "E-THEME-CORRUPTION-STORM"},
    {411, 411, "STORM"},
    {412, 412, "X-SCENE-EPILOGUE"},
    {413, 413, "NONE"},
    {414, 414, "E-THEME-CORRUPTION-STORM"},
};

constexpr int kAlternatingFirst = 235;
constexpr int kAlternatingLast = 252;

bool On(int storySwitch) {
    return ServiceHooks::StorySwitch(storySwitch);
}

bool OneOf(int id, std::initializer_list<int> ids) {
    for (const int candidate : ids) {
        if (candidate == id) {
            return true;
        }
    }
    return false;
}

} // namespace

std::map<int, std::string> AutoBGM::data;

void AutoBGM::Load() {
    // Entries put into the public table from elsewhere are lost here, so additions have to follow
    // Load.
    data.clear();
    for (const Run& run : kRuns) {
        for (int id = run.first; id <= run.last; ++id) {
            data[id] = std::string(run.track);
        }
    }
    for (int id = kAlternatingFirst; id <= kAlternatingLast; ++id) {
        // Odd ids get the healing track and even ids the shop track: 235 is healing, 236 is shop,
        // and so on up to 252, a shop.
        data[id] = id % 2 == 1 ? "X-INTERIOR-HEALING" : "X-INTERIOR-SHOP";
    }
}

std::string AutoBGM::Get(int id) {
    const auto found = data.find(id);
    // Checked before the exceptions, so an id without an entry gets no story track either.
    if (found == data.end()) {
        return {};
    }
    const std::string& table = found->second;
    // The story-switch overrides, in the order they are decided.
    if (id >= 99 && id <= 105 && On(118)) {
        // Decided before the narrower rules for 99 to 101 and 105, which therefore matter only
        // while switch 118 is off. With it on, map 99 gives this route track instead of its table
        // entry.
        return "X-ROUTE-6";
    }
    if (id == 1) {
        // Empty text is not silence: until switch 1 is on, the music already playing carries on.
        // Maps 165 and 398 use the same device with their own switches.
        return On(1) ? table : std::string();
    }
    if (OneOf(id, {59, 60, 61})) {
        // Applies only in the stretch of story after switch 67 is set and before 69 is; outside it
        // the city track from the table plays.
        return On(67) && !On(69) ? "M-CHAMPION" : table;
    }
    if (id == 86) {
        // Here the exception comes first in the story: the table's track takes over once switch 97
        // is on.
        return On(97) ? table : "M-CHAMPION";
    }
    if (OneOf(id, {99, 100, 101})) {
        return On(111) && !On(118) ? "M-CHAMPION" : table;
    }
    if (id == 105) {
        return On(118) ? table : "X-THEME-ZARNLORD-INTRO";
    }
    if (id == 165) {
        return On(155) ? table : std::string();
    }
    if (OneOf(id, {174, 203, 204, 205})) {
        // No switch is involved, so for these four ids the route track in the table is never
        // returned.
        return "X-THEME-ZARNGUARD";
    }
    // Map 181 is left out on purpose of the list's result: it keeps its own table entry whatever
    // switch 190 says.
    if (OneOf(id, {179, 180, 182, 183, 184})) {
        return On(190) ? table : "X-SCENE-SUSPENSE";
    }
    if (OneOf(id, {293, 294})) {
        return On(216) ? table : "M-CHAMPION";
    }
    if (OneOf(id, {395, 396, 397})) {
        return On(282) && !On(283) ? "X-THEME-OMNICRON" : table;
    }
    if (id == 398) {
        // The table holds "NONE" for this map, so switch 284 changes the answer from keeping the
        // current music to silence.
        return On(284) ? table : std::string();
    }
    return table;
}
