/*
 * Tallies the skills of a line's first-stage tree by element in one pass, then compares the
 * tallies to pick one winner. Constructing the object loads the skill and tree databases, and
 * ElementOf looks its answers up in them. A name without a tree yields "NORMAL" before any
 * counting.
 */
#include "tools/species/LineElements.h"

#include "content/skills/SkillDatabase.h"
#include "content/skills/SkillKind.h"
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
    struct Held {
        int skills = 0;
        int damaging = 0;
        int order = 0; // when the element reached its count
    };
    std::map<std::string, Held> held;
    int learned = 0;
    for (const auto& [level, ids] : *tree) {
        for (const int id : ids) {
            const auto skill = SkillDatabase::get(id);
            if (!skill || skill->element == "NORMAL") {
                continue;
            }
            Held& element = held[skill->element];
            ++element.skills;
            element.damaging += isDamaging(*skill) ? 1 : 0;
            // Each further skill of the element overwrites this, so it ends as the position of its
            // last one in the walk. No two elements share a position, which settles every tie.
            element.order = ++learned;
        }
    }
    std::string chosen = "NORMAL";
    const Held* best = nullptr;
    for (const auto& [element, counts] : held) {
        if (counts.damaging == 0) {
            continue;
        }
        const bool better =
            !best || counts.skills > best->skills ||
            (counts.skills == best->skills &&
             (counts.damaging > best->damaging || (counts.damaging == best->damaging && counts.order > best->order)));
        if (better) {
            best = &counts;
            chosen = element;
        }
    }
    return chosen;
}
