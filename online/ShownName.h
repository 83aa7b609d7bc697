// A player's name that comes from outside the game (the server, the other player's device) as the online
// screens show it: control characters and broken UTF-8 left out, blanks at the ends trimmed, at most
// kMaxCharacters characters (a longer name is cut and ends in "..."). A name with nothing left shows the
// word for an unnamed opponent, never the player's id.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class ShownName {
public:
    // As long as the names the game itself lets a player choose.
    static constexpr std::size_t kMaxCharacters = 12;
    // The text line ("ui/multiplayer") naming an opponent whose name is unknown.
    static constexpr int kUnnamedLine = 40;

    static std::string Of(std::string_view name);
};
