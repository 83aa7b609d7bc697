/*
 * Turns a rareness id into a picture path or a name from a fixed table.
 */
#include "legacy/battle/RarenessTags.h"

#include "legacy/widgets/LegacyWidgets.h"

#include <array>

std::shared_ptr<engine::Sprite> RarenessTags::get(int id) {
    return LegacyWidgets::SpriteAt("RarenessTags/" + std::to_string(id));
}

std::string RarenessTags::name(int id) {
    static constexpr std::array<const char*, 7> kNames = {"COMMON",    "RARE",    "SUPER RARE", "MEGA RARE",
                                                          "LEGENDARY", "STARTER", "SPECIAL"};
    // The lower bound is tested before the cast, which would turn -1 into a huge index.
    return id >= 0 && id < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(id)] : "???";
}
