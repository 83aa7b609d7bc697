// The menu device's keyboard and gamepad graph: where each named cursor place sits and which place each
// direction leads to. The device's per-frame step (VelkZarnPadNavigation.cpp, the party and catalogue
// pages' in their own navigation files) reads one input and walks these tables; the pages place the
// cursor with the same spots.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace engine {
class Transform;
}

namespace ZarnPadNavigation {

// A cursor place: its location name, the offset from its control and the cursor style ("" = default).
struct Spot {
    const char* location;
    float offsetX;
    float offsetY;
    const char* style;
};

// Where each direction leads from `location`; null where nothing happens.
struct Links {
    const char* location;
    const char* right;
    const char* left;
    const char* up;
    const char* down;
};

enum class Input { None, Cancel, Right, Left, Up, Down, Confirm, Settings };

extern const std::array<Spot, 26> kSpots;
// The four main buttons in their 2 by 2 grid.
extern const std::array<Links, 4> kMainLinks;
// The party sidebar (right and left do nothing).
extern const std::array<Links, 4> kSidebarLinks;
// The sidebar's places, in the order of its buttons: swap, skills, info, release.
extern const std::array<const char*, 4> kSidebarPlaces;
// The save box and its confirmations: right and left switch to the other of the pair.
extern const std::array<Links, 6> kSaveLinks;
// The settings sliders and toggles (right and left on a slider step it instead).
extern const std::array<Links, 6> kSettingsLinks;

const Spot* FindSpot(const std::string& location);
// The place `input` leads to from `location` in `table`; none when the table has no such move.
template <std::size_t N>
std::optional<std::string> Follow(const std::array<Links, N>& table, const std::string& location, Input input) {
    for (const Links& row : table) {
        if (location != row.location) {
            continue;
        }
        const char* to = input == Input::Right  ? row.right
                         : input == Input::Left ? row.left
                         : input == Input::Up   ? row.up
                         : input == Input::Down ? row.down
                                                : nullptr;
        return to ? std::optional<std::string>(to) : std::nullopt;
    }
    return std::nullopt;
}
// The first input present this frame, in the order cancel, right, left, up, down, confirm, settings key.
Input ReadInput();
// The swap cursor's next slot from `cursor` by `step` (+1 right, +3 down, -1 left, -3 up) in a party of
// `size` units with `waiting` marked: it skips the waiting slot and stays inside the party.
int NextSwapSlot(int cursor, int waiting, int size, int step);
// A 4-wide grid index moved by `step` and held to 0..last.
int GridStep(int index, int step, int last);
// The grid step of a direction on a grid `width` wide; 0 for other inputs.
int StepOf(Input input, int width);
bool IsDirection(Input input);
// Runs what a tap on the control runs (nothing when it is not pressable).
void Press(const engine::Transform* control);

} // namespace ZarnPadNavigation
