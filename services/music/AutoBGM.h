// The music track of each overworld map, and the story-switch overrides applied on top of the table.
#pragma once

#include <map>
#include <string>

class AutoBGM {
public:
    AutoBGM() = delete;

    // Map id -> track name; "NONE" is silence, a name ending in "-INTRO" an opening that continues as
    // its loop. Filled by Load.
    static std::map<int, std::string> data;

    // Empties the table and fills it with the built-in entries.
    static void Load();
    // The track for map `id` under the live save's story switches; the empty text when `id` has no entry
    // (the map then keeps whatever music plays).
    static std::string Get(int id);
};
