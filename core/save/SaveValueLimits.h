// What a stored game must hold to be one, and the ranges its numbers keep when read: a save edited or
// damaged into absurd values (a level of -5, a million rebirths, negative gold) reads as the nearest game
// the rules allow, each value held back logged once.
#pragma once

#include "engine/codec/Json.h"

#include <optional>
#include <string>
#include <string_view>

class Unit;
class VelkSaveData;

class SaveValueLimits {
public:
    SaveValueLimits() = delete;

    static constexpr int kLowestLevel = 1;
    static constexpr int kHighestLevel = 100;
    static constexpr int kMostRebirths = 10;

    // The first key a game cannot lack (its name, its party, its map) that the save text's object lacks
    // or holds as the wrong kind; none when it has them all.
    static std::optional<std::string_view> MissingGameKey(const engine::Json& data);
    // A unit just read from `stored` (before anything changed it), the unit at `place` (from 1) of the list
    // `list` as the log names it: level, rebirths and stats held to their ranges; when any was out of range
    // its stats are rebuilt from its level and rebirths.
    static void HoldUnit(Unit& unit, const engine::Json& stored, std::string_view list, int place);
    // The currencies, boxes, traps, turns, play time and victories: never below 0.
    static void HoldCounters(VelkSaveData& save, const engine::Json& data);
    // The catalogue amounts just loaded from the stored "INVENTORY": never below 0.
    static void HoldItemAmounts(const engine::Json& inventory);
};
