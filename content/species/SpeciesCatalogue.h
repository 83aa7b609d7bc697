// The fixed catalogue order of the menus: the first stages of every line, in the order the player meets them.
#pragma once

#include <span>
#include <string_view>

class SpeciesCatalogue {
public:
    static std::span<const std::string_view> FirstStages();
};
