// The twelve warp totems: where each one sends the player and which story switch unlocks it.
#pragma once

#include <map>

class Totems {
public:
    struct TotemEntry {
        int mapID = 0;
        int x = 0;
        int y = 0;
        int switchID = 0;
    };

    Totems() = delete;

    // Empties the table and adds the twelve built-in totems, ids 0 to 11.
    static void Load();
    // The totem of `id`, or null for an id not in the table.
    static const TotemEntry* Get(int id);

private:
    static std::map<int, TotemEntry> data;
};
