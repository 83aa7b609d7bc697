// The element of each evolution line, read from its skill tree: among the elements other than "NORMAL" of the
// tree's damaging skills, the one the tree holds most skills of (on a tie, the one with more damaging skills,
// then the one that reached its count last), or "NORMAL" when no damaging skill has another element. A line
// thus always deals damage of its own element.
#pragma once

#include <string>
#include <string_view>

class LineElements {
public:
    LineElements();
    std::string ElementOf(std::string_view firstStage) const;
};
