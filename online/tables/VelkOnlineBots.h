// The fourteen built-in bot opponents that take a player's place when matchmaking finds nobody.
#pragma once

#include "core/model/Party.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VelkOnlineBots {
public:
    struct Bot {
        // Shown as the opponent's alias and display name.
        std::string nickname;
        // The bot's player id.
        std::string gc;
        // The avatar resource name.
        std::string body;
        // Six units at level 99; the match rescales them in place for its level cap.
        Party party;
        // The opponent's local seed of the shared battle seed.
        std::int32_t seed = 0;
    };

    VelkOnlineBots() = delete;

    // Builds the whole list, every unit made by the unit factory at level 99 without rebirth, and then
    // installs it in place of any earlier one (a bot already chosen keeps its record). Needs the species
    // table and the skill trees. A species the species table lacks leaves the current list as it is and
    // gives the fatal message naming the bot and the species.
    [[nodiscard]] static std::optional<std::string> Load();
    // The bots in table order; empty before Load.
    static const std::vector<std::shared_ptr<Bot>>& Data();

private:
    static std::vector<std::shared_ptr<Bot>> data;
};
