// The older storage list: the units kept outside the legacy party, without a limit on their number.
#pragma once

#include "core/model/Unit.h"
#include "engine/codec/Json.h"

#include <memory>
#include <vector>

class Hatchery {
public:
    Hatchery() = delete;

    static std::vector<std::shared_ptr<Unit>> units;

    // Restores the unit (full hp and mp, no status, no buffers) and appends that same unit.
    static void AddUnit(const std::shared_ptr<Unit>& unit);
    // False, with a log line and nothing changed, for an index outside the list.
    static bool RemoveUnit(int index);
    static int Count() { return static_cast<int>(units.size()); }
    static void Clear() { units.clear(); }
    // Replaces the list with one unit per element of the array.
    static void Load(const engine::Json& array);
    // The units' objects in list order.
    static engine::Json GetJSONArray();
};
