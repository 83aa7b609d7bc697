// Which species of the older registry have no battle frames.
#include "content/species/MonsterDatabase.h"
#include "legacy/state/Core.h"

std::vector<std::string> Core::listOfMissingMonsters() {
    std::vector<std::string> missing;
    for (const std::string& name : MonsterDatabase::monsterList()) {
        if (!GetMonsterData(name)) {
            missing.push_back(name);
        }
    }
    return missing;
}
