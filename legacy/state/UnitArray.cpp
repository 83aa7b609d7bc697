/*
 * Builds the list in array order, moving in each unit that Unit::FromJsonData returns and skipping
 * null results.
 */
#include "legacy/state/UnitArray.h"

std::vector<std::shared_ptr<Unit>> UnitArray::Read(const engine::Json& array) {
    std::vector<std::shared_ptr<Unit>> units;
    for (const engine::Json& element : array.Items()) {
        if (std::shared_ptr<Unit> unit = Unit::FromJsonData(element)) {
            units.push_back(std::move(unit));
        }
    }
    return units;
}
