// The element of each evolution line, read from its skill tree: the element other than "NORMAL" that the
// tree holds most often (on a tie, the one that reached that count last), or "NORMAL" for a tree of
// "NORMAL" skills only.
#pragma once

#include <string>
#include <string_view>

class LineElements {
public:
    LineElements();
    std::string ElementOf(std::string_view firstStage) const;
};
