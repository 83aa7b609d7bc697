#include "tools/maps/StubMap.h"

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

} // namespace maptool
