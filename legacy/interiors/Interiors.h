// The texts of the older field's interiors by interior id: the speaker's name and the message lists, each
// message a legacy text file and a line in it joined by a comma ("STORY/0001-FOREST,2").
#pragma once

#include <map>
#include <string>
#include <vector>

class Interiors {
public:
    using Entries = std::map<std::string, std::vector<std::string>>;

    Interiors() = delete;

    static std::map<int, Entries> data;

    // Replaces the table by the game's two interiors.
    static void Load();
    // The interior's entries; empty for an unknown id.
    static const Entries& Get(int id);
    // The entry's list; empty when the interior lacks it.
    static std::vector<std::string> List(const Entries& interior, const std::string& entry);
    // The text of one message; empty when it has no ",number" part.
    static std::string Text(const std::string& message);
};
