// One lasting emoticon of a legacy map event: the emoticon's name and the bubble's offset in pixels.
#pragma once

#include <cstdint>
#include <string>

struct EmoticonatorEntry {
    std::string name;
    std::int32_t extraX = 0;
    std::int32_t extraY = 0;
};
