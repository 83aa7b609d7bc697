#include "content/skills/SkillDatabaseEntry.h"

#include "services/text/GameStrings.h"

std::string SkillDatabaseEntry::getName() const {
    return GameStrings::Get("skills/" + std::to_string(id), 1);
}

std::string SkillDatabaseEntry::getDescription() const {
    return GameStrings::Get("skills/" + std::to_string(id), 2);
}
