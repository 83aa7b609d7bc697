// Which animated liquid layer (water, lava, the netherworld's water) lies under each map's picture.
#pragma once

#include <map>
#include <string>

class Liquids {
public:
    Liquids() = delete;

    // Empties the table and enters the built-in map-to-liquid pairs; a second call rebuilds the same table.
    static void Load();
    // The liquid name of map `id`, or the empty text when the map has none.
    static std::string Get(int id);

private:
    static std::map<int, std::string> data;
};
