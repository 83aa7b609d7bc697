/*
 * Holds the built-in rows behind a map's fixed decoration and answers lookups on them. Placements,
 * flames and drip loops are handed out whole as spans, from which the caller picks the rows of its
 * map, while flame times and frame timing are looked up here by map id or gfx name. A flame row's
 * step is the index into the four times, which ties those two tables together. The data is
 * constexpr with static storage, so the spans stay valid for the whole run and no loading step is
 * needed first.
 */
#include "overworld/scenery/presets/PresetDecorationTable.h"

#include <array>
#include <string_view>

namespace {

using A = PresetDecorationTable::Adjustment;
using Placement = PresetDecorationTable::Placement;
using Flame = PresetDecorationTable::Flame;
using DropPoint = PresetDecorationTable::DropPoint;

// A gfx name is also the key that TimingOf compares, so a name changed here needs the same change
// in kTimings or in TimingOf's own test. Otherwise it falls through to the default of 0.08 seconds
// per frame without turning back.
constexpr const char* J1 = "JUNGLE_EFFECT_1";
constexpr const char* J2 = "JUNGLE_EFFECT_2";
constexpr const char* J3 = "JUNGLE_EFFECT_3";
constexpr const char* J4 = "JUNGLE_EFFECT_4";
constexpr const char* J5 = "JUNGLE_EFFECT_5";
constexpr const char* S1 = "SEWERS_EFFECT_1";
constexpr const char* S2 = "SEWERS_EFFECT_2";
constexpr const char* R1 = "RUINS_EFFECT_1";
constexpr const char* R2 = "RUINS_EFFECT_2";
constexpr const char* R3 = "RUINS_EFFECT_3";
constexpr const char* R4 = "RUINS_EFFECT_4";
constexpr const char* R5 = "RUINS_EFFECT_5";
constexpr const char* R6 = "RUINS_EFFECT_6";
constexpr const char* T1 = "TOWER_EFFECT_1";
constexpr const char* T2 = "TOWER_EFFECT_2";
constexpr const char* V1 = "VOLCANO_EFFECT_1";
constexpr const char* V2 = "VOLCANO_EFFECT_2";
// Holds the same text as V1: V1 serves the placements of map 160, F1 the flame groups. Both
// therefore share one timing row.
constexpr const char* F1 = "VOLCANO_EFFECT_1";
constexpr const char* F3 = "VOLCANO_EFFECT_3";

// The rows of a map stand together, but the reader scans the whole table, so what counts is their
// order within the map, which is the order of spawning. The first row puts JUNGLE_EFFECT_1 at
// (385, 160) on map 47 unchanged; the second puts the same gfx at (64, -350) turned by 90 degrees.
// Turned occurs here with JUNGLE_EFFECT_1, Flipped with SEWERS_EFFECT_2 and RUINS_EFFECT_6,
// HalfAlpha with JUNGLE_EFFECT_4.
constexpr Placement kPlacements[] = {
    {47, J1, 385, 160, A::None},       {47, J1, 64, -350, A::Turned},      {47, J1, -380, 220, A::Turned},
    {47, J1, -575, -96, A::None},      {47, J1, -640, -228, A::None},      {47, J2, 384, 30, A::None},
    {47, J2, -512, -354, A::None},     {48, J1, -445, 343, A::Turned},     {48, J1, -262, 214, A::Turned},
    {48, J1, -190, 94, A::Turned},     {48, J2, -256, 286, A::None},       {50, J1, 500, 270, A::Turned},
    {50, J1, 316, -38, A::Turned},     {50, J1, -315, -358, A::Turned},    {51, J4, 60, -32, A::None},
    {51, J4, -190, -290, A::None},     {51, J4, 575, -94, A::None},        {56, J1, -320, 96, A::None},
    {56, J2, -256, -164, A::None},     {56, J2, -256, -290, A::None},      {57, J1, -130, -360, A::Turned},
    {57, J1, 250, 152, A::Turned},     {57, J2, 128, -30, A::None},        {57, J2, 256, -291, A::None},
    {58, J2, -192, -228, A::None},     {58, J2, 256, 158, A::None},        {58, J3, -192, 286, A::None},
    {58, J3, 256, 224, A::None},       {58, J3, 448, 224, A::None},        {59, J3, -128, 160, A::None},
    {59, J3, -64, -94, A::None},       {59, J3, 384, -98, A::None},        {59, J5, -256, -173, A::None},
    {60, J4, -340, -20, A::HalfAlpha}, {60, J4, -300, -270, A::HalfAlpha}, {60, J4, 500, 100, A::HalfAlpha},
    {61, J2, 512, 224, A::None},       {61, J2, -448, 224, A::None},       {61, J1, 575, 106, A::Turned},
    {61, J1, -516, -105, A::Turned},   {61, J1, -510, 20, A::Turned},      {120, S1, -64, 128, A::None},
    {120, S1, -576, -128, A::None},    {121, S1, -575, 64, A::None},       {121, S2, -160, -30, A::None},
    {122, S1, 640, 0, A::None},        {122, S1, -512, -320, A::None},     {122, S2, 543, -222, A::Flipped},
    {123, S1, 554, 64, A::None},       {123, S1, 192, 63, A::None},        {123, S2, 32, -96, A::Flipped},
    {124, S1, 512, -64, A::None},      {124, S2, 480, -286, A::None},      {124, S2, -289, -350, A::Flipped},
    {151, R1, 512, -90, A::None},      {151, R2, 512, -162, A::None},      {151, R3, 512, 90, A::None},
    {153, R3, 0, -94, A::None},        {153, R4, 254, -223, A::None},      {153, R5, 65, -223, A::None},
    {153, R6, 320, -288, A::Flipped},  {154, R2, -384, -32, A::None},      {154, R2, 448, 32, A::None},
    {157, R3, 192, 32, A::None},       {157, R3, 384, 154, A::None},       {157, R5, -320, -96, A::None},
    {157, R5, 0, -33, A::None},        {157, R1, 64, -285, A::None},       {160, V1, -262, -285, A::None},
    {160, V1, -343, -285, A::None},    {160, V1, -434, -285, A::None},     {160, V1, -562, -162, A::None},
    {160, V2, -305, -276, A::None},    {160, V2, -443, -347, A::None},     {214, T1, -64, 54, A::None},
    {214, T1, 64, 54, A::None},        {214, T1, -336, 166, A::None},      {214, T1, -318, 161, A::None},
    {214, T1, -300, 168, A::None},     {214, T1, 298, 175, A::None},       {214, T1, 316, 162, A::None},
    {214, T1, 338, 173, A::None},      {215, T1, 108, 266, A::None},       {215, T1, 127, 258, A::None},
    {215, T1, 146, 273, A::None},      {215, T1, 494, 290, A::None},       {215, T1, 510, 277, A::None},
    {215, T1, 531, 294, A::None},      {215, T1, 322, 142, A::None},       {215, T2, 127, 34, A::None},
    {215, T2, 510, 34, A::None},       {215, T2, 320, 28, A::None},        {224, T1, 130, -200, A::None},
    {224, T1, 257, -201, A::None},     {319, J1, -256, 290, A::None},      {319, J2, -256, 32, A::None},
    {319, J5, 384, -40, A::None},      {322, J1, 192, -32, A::None},       {322, J1, 320, -160, A::None},
    {322, J1, -190, 96, A::None},      {338, J2, 130, 28, A::None},        {382, J1, -255, 96, A::None},
    {382, J1, -384, -160, A::None},    {382, J5, -510, -300, A::None},     {382, J3, -192, 292, A::None},
    {383, R2, 575, 30, A::None},
};

// Map 30 as drawn; the other flame maps' places are our own, inside the map picture, with the group
// sizes of their maps.
constexpr Flame kFlames[] = {
    {30, 0, F1, true, -17, 40},     {30, 0, F1, true, 211, 40},     {30, 0, F1, false, 382, -352},
    {30, 0, F1, false, 598, -150},  {30, 1, F1, true, -47, 40},     {30, 1, F1, true, -251, 164},
    {30, 1, F1, false, 178, -90},   {30, 1, F1, false, 260, -90},   {30, 1, F3, true, -183, 313},
    {30, 1, F3, true, 588, -262},   {30, 2, F1, true, 143, 40},     {30, 2, F1, false, -105, -90},
    {30, 2, F1, false, 510, -352},  {30, 2, F3, true, 206, 13},     {30, 3, F1, true, 260, 132},
    {30, 3, F1, false, -20, -90},   {30, 3, F3, true, 250, 313},    {30, 3, F3, true, 622, -64},
    {31, 0, F1, true, -358, 222},   {31, 0, F1, true, -293, 35},    {31, 0, F1, true, 351, -235},
    {31, 0, F1, true, 235, -252},   {31, 0, F3, true, -208, 310},   {31, 0, F3, true, 404, -261},
    {31, 1, F1, true, -112, 228},   {31, 1, F1, true, -38, -210},   {31, 1, F1, true, 71, 172},
    {31, 1, F3, true, 444, -98},    {31, 2, F1, true, -237, 240},   {31, 2, F1, true, 183, 161},
    {31, 2, F3, true, 130, 164},    {31, 3, F1, true, 79, 196},     {31, 3, F1, true, -475, -298},
    {31, 3, F1, true, 255, 223},    {31, 3, F3, true, 548, -86},    {32, 0, F1, true, -266, -268},
    {32, 0, F3, true, 576, -244},   {32, 1, F1, true, -394, -247},  {32, 1, F3, true, 550, 257},
    {32, 2, F1, true, -182, 340},   {32, 2, F3, true, -403, -125},  {32, 3, F1, true, -376, 169},
    {32, 3, F3, true, 454, -167},   {33, 0, F1, true, -146, -15},   {33, 0, F3, true, 496, 200},
    {33, 0, F3, true, -565, -195},  {33, 1, F1, true, -200, -25},   {33, 1, F3, true, 138, -104},
    {33, 2, F1, true, -341, 320},   {33, 2, F3, true, -186, -308},  {33, 2, F3, true, 202, -327},
    {33, 3, F1, true, -374, -126},  {33, 3, F3, true, 414, -86},    {37, 0, F1, true, -72, 164},
    {37, 0, F1, true, -498, -148},  {37, 0, F1, true, -374, -131},  {37, 0, F3, true, 276, 249},
    {37, 0, F3, true, -403, -79},   {37, 0, F3, true, -517, 294},   {37, 1, F1, true, -422, -112},
    {37, 1, F1, true, -551, 323},   {37, 1, F3, true, 444, 237},    {37, 1, F3, true, -16, -105},
    {37, 2, F1, true, -170, 347},   {37, 2, F1, true, 44, -101},    {37, 2, F1, true, 249, -234},
    {37, 2, F3, true, 213, -28},    {37, 3, F1, true, -583, -232},  {37, 3, F1, true, 324, -251},
    {37, 3, F1, true, -551, 289},   {37, 3, F3, true, -115, 238},   {37, 3, F3, true, 612, 88},
    {40, 0, F1, true, -230, 124},   {40, 0, F3, true, -605, -246},  {40, 0, F3, false, -3, -126},
    {40, 0, F3, false, 189, -301},  {40, 1, F1, true, -609, -19},   {40, 1, F3, true, -517, 268},
    {40, 2, F1, true, -48, -21},    {40, 2, F3, true, -75, 69},     {40, 2, F3, false, 260, -281},
    {40, 3, F1, true, -480, -290},  {40, 3, F1, true, 200, 16},     {40, 3, F3, true, 604, 87},
    {40, 3, F3, false, 533, -241},  {41, 0, F1, true, -453, -153},  {41, 0, F3, true, -358, 320},
    {41, 1, F3, true, 289, 64},     {41, 2, F1, true, 93, -178},    {41, 3, F1, true, 460, -43},
    {42, 0, F1, true, 580, 232},    {42, 0, F3, true, 359, 156},    {42, 0, F3, true, 309, -128},
    {42, 1, F1, true, 404, 179},    {42, 1, F3, true, 237, 269},    {42, 2, F1, true, -258, -290},
    {42, 2, F1, true, -474, -209},  {42, 2, F3, true, 514, 239},    {42, 3, F1, true, -508, -107},
    {42, 3, F3, true, -91, 49},     {43, 0, F1, true, 121, 5},      {43, 0, F3, true, 120, 168},
    {43, 1, F1, true, 329, -126},   {43, 1, F3, true, -601, 309},   {43, 2, F1, true, -84, 263},
    {43, 2, F3, true, -144, -47},   {43, 3, F1, true, 578, -289},   {43, 3, F3, true, -404, 250},
    {43, 3, F3, true, -417, 243},   {161, 0, F1, true, 160, 117},   {161, 0, F1, true, 590, -222},
    {161, 0, F1, true, -598, 320},  {161, 0, F1, true, -620, -254}, {161, 0, F3, true, 219, 76},
    {161, 0, F3, true, -69, 48},    {161, 0, F3, true, -537, -41},  {161, 1, F1, true, -566, 58},
    {161, 1, F1, true, 234, -330},  {161, 1, F1, true, 204, -36},   {161, 1, F3, true, -592, -278},
    {161, 1, F3, true, 175, 52},    {161, 2, F1, true, -554, -301}, {161, 2, F1, true, 534, 39},
    {161, 2, F1, true, -545, -136}, {161, 2, F1, true, 570, 180},   {161, 2, F1, true, -156, 25},
    {161, 2, F1, true, -232, 305},  {161, 2, F3, true, -322, -316}, {161, 3, F1, true, 386, -260},
    {161, 3, F1, true, -378, -151}, {161, 3, F1, true, 399, -175},  {161, 3, F1, true, -185, -255},
    {161, 3, F1, true, -12, 320},   {161, 3, F3, true, 238, -250},  {162, 0, F1, true, -417, 32},
    {162, 0, F1, true, -343, -30},  {162, 0, F3, true, 24, -306},   {162, 0, F3, true, -392, 314},
    {162, 1, F1, true, -78, -220},  {162, 1, F1, true, 341, -42},   {162, 1, F3, true, 196, 158},
    {162, 2, F1, true, 607, 129},   {162, 2, F3, true, 29, -299},   {162, 2, F3, true, 155, -118},
    {162, 3, F1, true, -605, 56},   {162, 3, F1, true, 46, 184},    {162, 3, F1, true, 383, 294},
    {162, 3, F3, true, 547, -339},  {162, 3, F3, true, -232, -322},
};

// Indexed by a flame's step and measured from the start of the sequence, not from the group
// before. On map 30 the step 2 flames therefore appear at 0.8 s, half a second after those of step
// 1 at 0.3 s.
constexpr std::array<float, 4> kFlameTimes = {0.0f, 0.3f, 0.8f, 1.3f};
// Map 162 keeps the first two times and delays the others: step 2 comes at 0.9 s instead of 0.8 s,
// step 3 at 1.5 s instead of 1.3 s.
constexpr std::array<float, 4> kFlameTimesOf162 = {0.0f, 0.3f, 0.9f, 1.5f};

// A point is where the drop lands, not where it starts. The pauses add up to the length of a
// cycle: here 0.4 + 0.3 + 0.5 + 0.9 = 2.1 s, with drops starting at 0, 0.4, 0.7 and 1.2 s.
constexpr DropPoint kDrops13[] = {{-100, -230, 0.4f}, {70, -70, 0.3f}, {-192, 90, 0.5f}, {300, -220, 0.9f}};
// Seven drops in a cycle of 2.4 s. The first five points and the last one recur in the two lists
// below, which have two points of their own in between.
constexpr DropPoint kDrops14[] = {{-575, -174, 0.2f}, {437, 94, 0.5f},   {520, -53, 0.2f}, {-382, 208, 0.5f},
                                  {-522, -26, 0.3f},  {-80, -200, 0.2f}, {130, -130, 0.5f}};
constexpr DropPoint kDrops15To17[] = {{-575, -174, 0.2f}, {437, 94, 0.5f}, {520, -53, 0.2f}, {-382, 208, 0.5f},
                                      {-522, -26, 0.3f},  {-180, 0, 0.3f}, {-180, 0, 0.2f},  {130, -130, 0.5f}};
// Keeps the pauses of the list above, so it also lasts 2.7 s, but moves the sixth and seventh
// drops apart.
constexpr DropPoint kDrops52To54[] = {{-575, -174, 0.2f}, {437, 94, 0.5f},    {520, -53, 0.2f},   {-382, 208, 0.5f},
                                      {-522, -26, 0.3f},  {-180, -200, 0.3f}, {-100, -240, 0.2f}, {130, -130, 0.5f}};

// Both map bounds are inclusive, and the ranges must not overlap, because the search stops at the
// first one that holds the map. Each entry is a span over an array above and copies nothing, so
// those arrays must keep static storage.
constexpr PresetDecorationTable::DripLoop kDripLoops[] = {
    {13, 13, kDrops13}, {14, 14, kDrops14}, {15, 17, kDrops15To17}, {52, 54, kDrops52To54}};

// The frame timing of one gfx whatever the map. The name is a string_view so that == compares
// characters; two plain const char* would be compared by address.
struct GfxTiming {
    std::string_view gfx;
    float speed;
    bool reversible;
};

// The search takes the first match, so a second row for a name would have no effect.
// JUNGLE_EFFECT_1 and JUNGLE_EFFECT_5 are absent because their playback depends on the map. The
// cave drop and its splash are listed although no table above names them: PresetDecorations spawns
// them by name.
constexpr GfxTiming kTimings[] = {
    {"JUNGLE_EFFECT_2", 0.08f, false}, {"JUNGLE_EFFECT_3", 0.08f, false},  {"JUNGLE_EFFECT_4", 0.14f, true},
    {"SEWERS_EFFECT_1", 0.11f, false}, {"SEWERS_EFFECT_2", 0.11f, false},  {"RUINS_EFFECT_1", 0.08f, false},
    {"RUINS_EFFECT_2", 0.08f, false},  {"RUINS_EFFECT_4", 0.08f, false},   {"RUINS_EFFECT_3", 0.08f, true},
    {"RUINS_EFFECT_5", 0.08f, true},   {"RUINS_EFFECT_6", 0.13f, false},   {"TOWER_EFFECT_1", 0.08f, true},
    {"TOWER_EFFECT_2", 0.08f, false},  {"VOLCANO_EFFECT_1", 0.08f, false}, {"VOLCANO_EFFECT_2", 0.1f, false},
    {"VOLCANO_EFFECT_3", 0.1f, false}, {"CAVE_DROP", 0.08f, false},        {"CAVE_SPLASH", 0.08f, false},
};

} // namespace

// The span covers the rows of every map, so the caller has to filter by map id.
std::span<const Placement> PresetDecorationTable::Placements() {
    return kPlacements;
}

std::span<const Flame> PresetDecorationTable::Flames() {
    return kFlames;
}

// Both arrays have the same type, so the conditional yields the chosen array itself and not a
// temporary copy; the span would dangle otherwise. An id other than 162, even one without flames,
// gets the common times.
std::span<const float, 4> PresetDecorationTable::FlameTimes(int mapID) {
    return mapID == 162 ? kFlameTimesOf162 : kFlameTimes;
}

std::span<const PresetDecorationTable::DripLoop> PresetDecorationTable::DripLoops() {
    return kDripLoops;
}

// Settles the two map-dependent names first, then searches kTimings, then falls back to a default,
// so an unknown name raises no error. The gfx pointer must not be null, since a string_view cannot
// be built from one.
PresetDecorationTable::Timing PresetDecorationTable::TimingOf(const char* gfx, int mapID) {
    const std::string_view name = gfx;
    // The swaying plants of the first jungle turn back and forth; the later jungle's loop.
    if (name == "JUNGLE_EFFECT_1" || name == "JUNGLE_EFFECT_5") {
        // JUNGLE_EFFECT_1 gives 0.08 and true on map 47, but 0.08 and false on map 319. The range
        // test includes both 47 and 61.
        return {0.08f, mapID >= 47 && mapID <= 61};
    }
    for (const GfxTiming& timing : kTimings) {
        if (timing.gfx == name) {
            return {timing.speed, timing.reversible};
        }
    }
    // No gfx of the tables above ends here, as each has a row or is one of the two names tested
    // first. This serves a name added without a timing.
    return {0.08f, false};
}
