/*
 * Turns an input into a cursor move, by table for named places and by arithmetic for numbered
 * slots. ReadInput yields a single input; Follow looks it up in a Links table, and FindSpot gives
 * the offset and style of the place it leads to. For slots, StepOf turns a direction into an index
 * step that NextSwapSlot or GridStep can apply and keep in range. The tables are joined by
 * location text, and every link target has a row in kSpots, so a renamed place must change in all
 * of them.
 */
#include "menus/ZarnPadNavigation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/VelkSteam.h"

#include <algorithm>

namespace ZarnPadNavigation {

// The size must match the number of rows: a missing row would leave a null location, which
// FindSpot would compare with a std::string.
const std::array<Spot, 26> kSpots = {{
    {"zarnpad_profile", -115, -65, ""},
    {"zarnpad_team", -115, -65, ""},
    {"zarnpad_database", -115, -65, ""},
    {"zarnpad_save", -115, -65, ""},
    {"zarnpad_profile_change_button", -140, 0, ""},
    {"zarnpad_profile_avatar_change_slot", 0, -100, ""},
    {"zarnpad_data_save", -120, 0, ""},
    {"zarnpad_data_load", -120, 0, ""},
    {"zarnpad_data_save_yes", -120, 0, ""},
    {"zarnpad_data_load_yes", -120, 0, ""},
    {"zarnpad_data_save_no", -120, 0, ""},
    {"zarnpad_data_load_no", -120, 0, ""},
    {"zarnpad_party_sidebar_swap", -230, -40, ""},
    {"zarnpad_party_sidebar_skills", -230, -40, ""},
    {"zarnpad_party_sidebar_info", -230, -40, ""},
    {"zarnpad_party_sidebar_release", -230, -40, ""},
    {"party_swap", -130, 70, "yellow"},
    {"party_skill", -85, 0, "yellow"},
    {"party_release_yes", -100, 0, "yellow"},
    {"party_release_no", -100, 0, "yellow"},
    {"settings_sfx", 0, 0, "settingsbox"},
    {"settings_bgm", 0, 0, "settingsbox"},
    {"settings_fullscreen", -150, 0, ""},
    {"settings_textsfx", -150, 0, ""},
    {"settings_background", -150, 0, ""},
    {"settings_exit", -150, 0, ""},
}};

const std::array<Links, 4> kMainLinks = {{
    {"zarnpad_profile", "zarnpad_team", nullptr, nullptr, "zarnpad_database"},
    {"zarnpad_team", nullptr, "zarnpad_profile", nullptr, "zarnpad_save"},
    {"zarnpad_database", "zarnpad_save", nullptr, "zarnpad_profile", nullptr},
    {"zarnpad_save", nullptr, "zarnpad_database", "zarnpad_team", nullptr},
}};

// Up and down wrap around: up from swap leads to release, and down from release leads to swap.
const std::array<Links, 4> kSidebarLinks = {{
    {"zarnpad_party_sidebar_swap", nullptr, nullptr, "zarnpad_party_sidebar_release", "zarnpad_party_sidebar_skills"},
    {"zarnpad_party_sidebar_skills", nullptr, nullptr, "zarnpad_party_sidebar_swap", "zarnpad_party_sidebar_info"},
    {"zarnpad_party_sidebar_info", nullptr, nullptr, "zarnpad_party_sidebar_skills", "zarnpad_party_sidebar_release"},
    {"zarnpad_party_sidebar_release", nullptr, nullptr, "zarnpad_party_sidebar_info", "zarnpad_party_sidebar_swap"},
}};

// No row links one pair to another, so directions alone cannot leave an open confirmation.
const std::array<Links, 6> kSaveLinks = {{
    {"zarnpad_data_save", "zarnpad_data_load", "zarnpad_data_load", nullptr, nullptr},
    {"zarnpad_data_load", "zarnpad_data_save", "zarnpad_data_save", nullptr, nullptr},
    {"zarnpad_data_save_yes", "zarnpad_data_save_no", "zarnpad_data_save_no", nullptr, nullptr},
    {"zarnpad_data_save_no", "zarnpad_data_save_yes", "zarnpad_data_save_yes", nullptr, nullptr},
    {"zarnpad_data_load_yes", "zarnpad_data_load_no", "zarnpad_data_load_no", nullptr, nullptr},
    {"zarnpad_data_load_no", "zarnpad_data_load_yes", "zarnpad_data_load_yes", nullptr, nullptr},
}};

// Both fullscreen and textsfx lead up to bgm, but bgm leads down to fullscreen, so up then down
// from textsfx ends on fullscreen.
const std::array<Links, 6> kSettingsLinks = {{
    {"settings_sfx", nullptr, nullptr, nullptr, "settings_bgm"},
    {"settings_bgm", nullptr, nullptr, "settings_sfx", "settings_fullscreen"},
    {"settings_fullscreen", "settings_textsfx", nullptr, "settings_bgm", "settings_background"},
    {"settings_textsfx", nullptr, "settings_fullscreen", "settings_bgm", "settings_exit"},
    {"settings_background", "settings_exit", nullptr, "settings_fullscreen", nullptr},
    {"settings_exit", "settings_textsfx", "settings_background", "settings_textsfx", nullptr},
}};

const std::array<const char*, 4> kSidebarPlaces = {"zarnpad_party_sidebar_swap", "zarnpad_party_sidebar_skills",
                                                   "zarnpad_party_sidebar_info", "zarnpad_party_sidebar_release"};

// The result points into kSpots, so the caller does not own it; an unknown location gives null.
const Spot* FindSpot(const std::string& location) {
    const auto* found =
        std::find_if(kSpots.begin(), kSpots.end(), [&](const Spot& spot) { return location == spot.location; });
    return found == kSpots.end() ? nullptr : found;
}

// The order settles ties: cancel and confirm pressed in the same frame give Cancel, and the
// confirm is not read.
Input ReadInput() {
    if (VelkSteam::PressedCancelButton()) {
        return Input::Cancel;
    }
    if (VelkSteam::JustPressedRight()) {
        return Input::Right;
    }
    if (VelkSteam::JustPressedLeft()) {
        return Input::Left;
    }
    if (VelkSteam::JustPressedUp()) {
        return Input::Up;
    }
    if (VelkSteam::JustPressedDown()) {
        return Input::Down;
    }
    if (VelkSteam::PressedActionButton()) {
        return Input::Confirm;
    }
    return VelkSteam::PressedWardensButton() ? Input::Settings : Input::None;
}

// Needs at least two units, since the waiting one takes a slot the cursor may not rest on.
int NextSwapSlot(int cursor, int waiting, int size, int step) {
    int next = cursor + step;
    // The skip is one slot even for a step of a row: from 0 by +3 with 3 waiting, the cursor lands
    // on 4.
    if (next == waiting) {
        next += step > 0 ? 1 : -1;
    }
    // Checked after the skip, which can itself run past the end: with size 6 and 5 waiting, +1
    // from 4 gives 5, then 6, and comes back to 4.
    if (next >= size) {
        next = size - 1 == waiting ? size - 2 : size - 1;
    } else if (next < 0) {
        next = waiting == 0 ? 1 : 0;
    }
    return next;
}

int GridStep(int index, int step, int last) {
    // An empty grid has a last index of -1; raising it to 0 keeps the bounds of std::clamp in
    // order and gives 0.
    return std::clamp(index + step, 0, std::max(last, 0));
}

int StepOf(Input input, int width) {
    switch (input) {
    case Input::Right:
        return 1;
    case Input::Left:
        return -1;
    case Input::Up:
        // Rows count downwards, so on a grid 4 wide up is -4 and down is +4.
        return -width;
    case Input::Down:
        return width;
    default:
        return 0;
    }
}

bool IsDirection(Input input) {
    return StepOf(input, 1) != 0;
}

void Press(const engine::Transform* control) {
    if (control) {
        if (auto* button = control->gameObject().GetComponent<engine::Button>()) {
            button->Press();
        }
    }
}

} // namespace ZarnPadNavigation
