// Which sound an effect clip makes, chosen from the words of its name: "Select" a bright blip, "COINS" a
// coin chime, "SKILLS/14_FIRE_CLAW" a slash over a crackle of fire. A name is split into upper-case words
// at separators, case changes and digits; the first family of sounds whose words it holds decides. Game
// and menu sounds (coins, capture, footsteps, menus...) stand alone; skill and battle names combine an
// action (hit, slash, laser, buff...) with an element (fire, water, electric...). A name that names no
// family gets a short blip. The name's hash varies pitch and detail, so no two clips sound the same.
#pragma once

#include "tools/artgen/SynthLayer.h"

#include <string>
#include <vector>

namespace artgen {

struct EffectRecipe {
    std::string families; // the families chosen, joined by "+" ("slash+fire"; "blip" when none)
    std::vector<SynthLayer> layers;
    double volume = 0.7; // peak level of the mix
};

class EffectRecipes {
public:
    static EffectRecipe ForName(const std::string& name);
    // "SKILLS/14_FIRE_CLAW" gives SKILLS, 14, FIRE, CLAW; "CaptureSuccess" gives CAPTURE, SUCCESS.
    static std::vector<std::string> Words(const std::string& name);
};

} // namespace artgen
