// Which background set a battle started on a map shows.
#pragma once

#include <map>
#include <string>

class BattleBackgrounds {
public:
    BattleBackgrounds() = delete;

    // Empties the table and enters the built-in map-to-background pairs.
    static void Load();
    // The background of map `id`, or "abstract" for a map the table does not list.
    static std::string Get(int id);

private:
    static std::map<int, std::string> data;
};
