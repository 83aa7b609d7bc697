// Reading the unit arrays of the legacy save (party and storage list).
#pragma once

#include "core/model/Unit.h"
#include "engine/codec/Json.h"

#include <memory>
#include <vector>

class UnitArray {
public:
    UnitArray() = delete;

    // One unit per element, in order; an element that is not a unit object of a known species is left out
    // with a log line, so that one damaged unit never costs the others.
    static std::vector<std::shared_ptr<Unit>> Read(const engine::Json& array);
};
