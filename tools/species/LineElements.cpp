#include "tools/species/LineElements.h"

#include "content/skills/SkillDatabase.h"
#include "content/skilltrees/SkillTreeDatabase.h"

#include <map>

LineElements::LineElements() {
    SkillDatabase::load();
    SkillTreeDatabase::load();
}

std::string LineElements::ElementOf(std::string_view firstStage) const {
    const auto tree = SkillTreeDatabase::get(std::string(firstStage));
    if (!tree) {
        return "NORMAL";
    }
    std::map<std::string, int> counts;
    std::string chosen = "NORMAL";
    int best = 0;
    for (const auto& [level, ids] : *tree) {
        for (const int id : ids) {
            const auto skill = SkillDatabase::get(id);
            if (!skill || skill->element == "NORMAL") {
                continue;
            }
            // Counting in level order, ">=" lets the element learned last win a tie.
            const int count = ++counts[skill->element];
            if (count >= best) {
                best = count;
                chosen = skill->element;
            }
        }
    }
    return chosen;
}
