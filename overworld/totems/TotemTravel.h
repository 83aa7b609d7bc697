// What both totem selectors share: whether a totem is unlocked in the live save, and the travel to it,
// where a totem on map 5 leads to map 404 instead while story switch 284 is on.
#pragma once

#include "overworld/tables/Totems.h"

class TotemTravel {
public:
    TotemTravel() = delete;

    static constexpr int kFirstMap = 5;
    static constexpr int kFirstMapLater = 404;
    static constexpr int kLaterSwitch = 284;

    // Whether totem `id` exists and its switch is on in the live save.
    static bool IsUnlocked(int id);
    // The totem's arrival place after the destination rule.
    static Totems::TotemEntry Destination(const Totems::TotemEntry& totem);
    // Hands the totem's destination to the map (nothing without a map).
    static void Travel(const Totems::TotemEntry& totem);
};
