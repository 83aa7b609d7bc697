#include "overworld/tables/Totems.h"

#include <array>

std::map<int, Totems::TotemEntry> Totems::data;

namespace {

// In totem id order from 0: arrival map and tile, then the unlocking story switch.
constexpr std::array<Totems::TotemEntry, 12> totemRows = {{
    {5, 12, 8, 401},
    {18, 9, 5, 402},
    {30, 7, 3, 403},
    {46, 3, 7, 404},
    {60, 11, 2, 405},
    {68, 3, 7, 406},
    {84, 16, 6, 407},
    {90, 11, 8, 408},
    {114, 4, 7, 409},
    {144, 5, 7, 410},
    {171, 9, 7, 411},
    {208, 4, 7, 412},
}};

} // namespace

void Totems::Load() {
    data.clear();
    for (int id = 0; id < static_cast<int>(totemRows.size()); ++id) {
        data[id] = totemRows[id];
    }
}

const Totems::TotemEntry* Totems::Get(int id) {
    const auto found = data.find(id);
    return found == data.end() ? nullptr : &found->second;
}
