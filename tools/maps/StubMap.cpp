/*
 * Builds the text and the events of a placeholder map, both constant but for the id in the text's
 * first comment. The two belong together: the events sit where the drawn paths reach the border,
 * so a change to the grid needs the same change in their coordinates.
 */
#include "tools/maps/StubMap.h"

#include <nlohmann/json.hpp>

namespace maptool {

std::string StubMapSource(int id) {
    std::string text = "# placeholder map " + std::to_string(id) + "\nsize 21 12\nlegend\n";
    text += ". grass\n, path\nT tree\nf flowers\n";
    text += "ground\n";
    const char* rows[] = {
        "TTTTTTTTTT,TTTTTTTTTT", "TTTT......,......TTTT", "TT..f.....,.......fTT", "T.........,.........T",
        "T...f.....,.....f...T", ",,,,,,,,,,,,,,,,,,,,,", "T.........,.........T", "T..f......,......f..T",
        "T.........,.........T", "TT........,........TT", "TTTT......,......TTTT", "TTTTTTTTTT,TTTTTTTTTT",
    };
    for (const char* row : rows) {
        text += row;
        text += "\n";
    }
    return text;
}

std::string StubMapEvents() {
    // The harbour town's respawn tile, in the middle of its plaza.
    constexpr int kTownMap = 3;
    constexpr int kTownX = 10;
    constexpr int kTownY = 5;
    nlohmann::ordered_json events = nlohmann::ordered_json::object();
    // Here y counts from the bottom: the path across is the sixth row drawn, so y is 12 - 1 - 5 =
    // 6, and the top end has y 11.
    const int ends[4][2] = {{10, 11}, {10, 0}, {0, 6}, {20, 6}};
    for (int i = 0; i < 4; ++i) {
        // The doubled braces make PAGES and COMMANDS arrays holding one object each.
        events[std::to_string(i + 1)] = {
            {"X", ends[i][0]},
            {"Y", ends[i][1]},
            {"NAME", "road to the harbour town"},
            {"PAGES",
             {{{"BODY", ""},
               {"TRIGGER", "COLLISION"},
               {"COLLISION", false},
               {"VISIBLE", false},
               {"DEFAULT-DIRECTION", "DOWN"},
               {"CONDITIONS", nlohmann::ordered_json::array()},
               {"COMMANDS",
                {{{"TYPE", "TRANSFER"}, {"ID", kTownMap}, {"X", kTownX}, {"Y", kTownY}, {"DIRECTION", "DOWN"}}}}}}}};
    }
    return events.dump(2) + "\n";
}

} // namespace maptool
