// The extra scale of the frame folders whose pictures were drawn smaller or larger than the rest.
#include "effects/player/SkillAnimation.h"
#include "engine/codec/Utf8.h"

#include <array>
#include <string_view>

namespace {

// `extra` is a fraction added to the scale, not the factor itself: 0.35 draws at 1.35 times the
// size and -0.04 at 0.96 times.
struct ExtraScale {
    std::string_view name;
    float extra;
};

// Names are in upper case and without the folder prefix, since the lookup upper-cases the folder
// and then compares exactly. The array size must follow the rows: too many do not compile, and too
// few leave empty entries at the end. A row of 0.0 gives the same result as no row.
constexpr std::array<ExtraScale, 39> kExtraScales{{
    {"HEAL", -0.04f},
    {"HEAL_BLUE", -0.04f},
    {"HEAL_YELLOW", -0.04f},
    {"PULSE_SHOT", 0.04f},
    {"PULSE_SHOT_YELLOW", 0.04f},
    {"ARCANE_BLAST", 0.35f},
    {"BUFF_V2_BLUE", 0.21f},
    {"BUFF_V2_PURPLE", 0.21f},
    {"BUFF_V2_RED", 0.21f},
    {"BUFF_V2_WHITE", 0.21f},
    {"ENERGY_BLAST", 0.28f},
    {"FLAME_COLUMN", 0.15f},
    {"EXPLOSION", 0.1f},
    {"WAVE", 0.17f},
    {"HYDRO_SPHERE", 0.156f},
    {"DISRUPTION_RAY_2", 0.285f},
    {"HEAVY_MONSOON", 0.08f},
    {"THUNDER", 0.18f},
    {"THUNDER_BLUE", 0.18f},
    {"TORNADO", 0.21f},
    {"BLOOMING_SPORES", 0.225f},
    {"GRASPING_ROOT_1", 0.21f},
    {"GRASPING_ROOT_2", 0.185f},
    {"FLAME_BREATH", 0.0f},
    {"MYSTIC_AROMA", 0.21f},
    {"SHORT_CIRCUIT", 0.2f},
    {"SANDSTORM", 0.14f},
    {"BARRIER_BLUE", 0.185f},
    {"BARRIER_RED", 0.185f},
    {"HEALING_WATER", 0.175f},
    {"HYDRO_V2", 0.15f},
    {"VINE_SHIELD", 0.16f},
    {"DISRUPTION_RAY_1", 0.43f},
    {"SOLAR_FLARE", -0.05f},
    {"THORN_PIT_BACK", 0.13f},
    {"THORN_PIT_FRONT", 0.0f},
    {"EMP_BACK", 0.095f},
    {"EMP_FRONT", -0.08f},
    {"BURN_NEW", 0.15f},
}};

} // namespace

float SkillAnimation::IncreaseAnimationSpriteScaleByPercentage(const std::string& folderName) {
    // The view below points into this string, so it has to stay alive and unchanged until the
    // search ends.
    const std::string folder = engine::Utf8::ToUpper(folderName);
    // The desktop edition's "-hd" folders share the rows of their phone twins.
    std::string_view name = folder;
    if (name.starts_with("ANIMATIONS/")) {
        name.remove_prefix(std::string_view("ANIMATIONS/").size());
    } else if (name.starts_with("ANIMATIONS-HD/")) {
        name.remove_prefix(std::string_view("ANIMATIONS-HD/").size());
    } else {
        // Stills end up here, as their names start with "SPRITES/".
        return 0.0f;
    }
    for (const ExtraScale& row : kExtraScales) {
        if (row.name == name) {
            return row.extra;
        }
    }
    return 0.0f;
}
