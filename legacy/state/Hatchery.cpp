/*
 * Keeps stored units as shared pointers in one static list, in the order they were added. AddUnit
 * changes the object it is handed, so other holders of that pointer see the restored values too.
 */
#include "legacy/state/Hatchery.h"

#include "engine/log/Log.h"
#include "legacy/state/UnitArray.h"

std::vector<std::shared_ptr<Unit>> Hatchery::units;

void Hatchery::AddUnit(const std::shared_ptr<Unit>& unit) {
    if (!unit) {
        engine::Log::Error("[Hatchery] AddUnit: no unit to store");
        return;
    }
    unit->Restore();
    units.push_back(unit);
}

bool Hatchery::RemoveUnit(int index) {
    if (index < 0 || index >= Count()) {
        engine::Log::Error("[Hatchery] no unit at index " + std::to_string(index));
        return false;
    }
    // Later units move down by one, so indices taken before a removal may name another unit
    // afterwards.
    units.erase(units.begin() + index);
    return true;
}

void Hatchery::Load(const engine::Json& array) {
    units = UnitArray::Read(array);
}

engine::Json Hatchery::GetJSONArray() {
    engine::Json array = engine::Json::MakeArray();
    for (const std::shared_ptr<Unit>& unit : units) {
        array.Add(unit->getJsonData());
    }
    return array;
}
