// The built-in growth rows of the 302 registry species (the derived species are computed from these).
#pragma once

#include "content/species/SpeciesGrowth.h"

#include <span>

class SpeciesGrowthTable {
public:
    static std::span<const SpeciesGrowth> Rows();
};
