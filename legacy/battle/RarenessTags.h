// Rareness names and tag pictures ("RarenessTags/" + id) by id from 0; the species table counts rareness
// from 1.
#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <string>

class RarenessTags {
public:
    RarenessTags() = delete;

    // None when the picture is missing.
    static std::shared_ptr<engine::Sprite> get(int id);
    // "COMMON" to "SPECIAL" for 0 to 6, "???" for any other id.
    static std::string name(int id);
};
