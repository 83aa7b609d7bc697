// The damage multiplier of a skill's element against the element of the defending species.
#pragma once

#include <map>
#include <string>
#include <string_view>

class ElementsTable {
public:
    ElementsTable() = delete;

    // Fills the seven-by-seven table; every row is stored anew, so a second call rebuilds the same table.
    static void Load();
    // The multiplier of `attacker` against `defender` (both compared trimmed and upper-cased). A name
    // outside the seven elements has no entry: that lookup is logged and answers the neutral 1.
    static float Get(std::string_view attacker, std::string_view defender);

private:
    static std::map<std::string, std::map<std::string, float>> data;
};
