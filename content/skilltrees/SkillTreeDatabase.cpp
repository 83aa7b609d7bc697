/*
 * Keeps the species' skill trees in one table that load replaces as a whole, and answers queries
 * by walking a tree's levels in ascending order. The queries find their tree through get, and the
 * two that gather skills up to a level share skillsUpTo and trimAtRandom. Bot skills are also
 * checked against SkillDatabase, so that table has to be loaded before they are asked for.
 */
#include "content/skilltrees/SkillTreeDatabase.h"

#include "content/skills/SkillDatabase.h"
#include "content/skills/SkillKind.h"
#include "content/skilltrees/SkillTreeTable.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::size_t kBotSkillLimit = 4;

std::string upperCased(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

std::shared_ptr<const SkillTreeDatabase::Table> SkillTreeDatabase::current = std::make_shared<const Table>();

void SkillTreeDatabase::load() {
    load(SkillTreeTable::content());
}

bool SkillTreeDatabase::load(const std::vector<SkillTreeSpecies>& content) {
    // Built completely before it replaces the current table, so a rejected content never leaves a
    // half-filled table behind.
    auto table = std::make_shared<Table>();
    for (const SkillTreeSpecies& species : content) {
        auto tree = std::make_shared<Tree>();
        for (const SkillTreeRow& row : species.rows) {
            (*tree)[row.level] = row.ids;
        }
        // The name is stored as given while get searches in upper case, so content must spell its
        // species in upper case to be found.
        if (!table->emplace(species.name, std::move(tree)).second) {
            engine::Log::Error("[SkillTreeDatabase] species " + species.name +
                               " is named twice; the previous skill-tree table stays in use");
            return false;
        }
    }
    current = std::move(table);
    return true;
}

std::shared_ptr<const SkillTreeDatabase::Table> SkillTreeDatabase::entries() {
    return current;
}

std::shared_ptr<const SkillTreeDatabase::Tree> SkillTreeDatabase::get(const std::string& name) {
    const auto found = current->find(upperCased(name));
    if (found == current->end()) {
        engine::Log::Warning("[SkillTreeDatabase] no skill tree for species \"" + name + "\"");
        return nullptr;
    }
    return found->second;
}

std::vector<int> SkillTreeDatabase::getSkillsForMonster(const std::string& name, int level, int limit) {
    const auto tree = get(name);
    if (!tree) {
        return {};
    }
    std::vector<int> ids = skillsUpTo(*tree, level);
    // A limit of 0 or less keeps every skill and draws nothing from the generator.
    if (limit > 0) {
        trimAtRandom(ids, static_cast<std::size_t>(limit));
    }
    return ids;
}

std::vector<int> SkillTreeDatabase::getLearnedSkillsForMonster(const std::string& name, int level) {
    const auto tree = get(name);
    if (!tree) {
        return {};
    }
    const auto row = tree->find(level);
    // A level without a row is normal and gives an empty list, the same answer as an unknown
    // species.
    return row == tree->end() ? std::vector<int>{} : row->second;
}

int SkillTreeDatabase::getLevelForMonsterToLearnSkill(const std::string& monster, int skill) {
    const auto tree = get(monster);
    if (!tree) {
        return -1;
    }
    // Levels ascend, so a skill listed at several levels reports the lowest.
    for (const auto& [level, ids] : *tree) {
        if (std::ranges::find(ids, skill) != ids.end()) {
            return level;
        }
    }
    return -1;
}

std::vector<int> SkillTreeDatabase::getBotSkillsForMonster(const std::string& name, int level) {
    const auto tree = get(name);
    if (!tree) {
        return {};
    }
    std::vector<int> ids = skillsUpTo(*tree, level);
    // Filtering comes before trimming, so the four places go to damaging skills and the number of
    // draws depends on the filtered list. An id that SkillDatabase does not know is dropped too.
    std::erase_if(ids, [](int id) {
        const auto skill = SkillDatabase::get(id);
        return !skill || !isDamaging(*skill);
    });
    trimAtRandom(ids, kBotSkillLimit);
    return ids;
}

std::vector<int> SkillTreeDatabase::skillsUpTo(const Tree& tree, int level) {
    std::vector<int> ids;
    for (auto row = tree.begin(); row != tree.end() && row->first <= level; ++row) {
        // Rows below level 1 are passed over, not treated as the end of the walk.
        if (row->first >= 1) {
            ids.insert(ids.end(), row->second.begin(), row->second.end());
        }
    }
    return ids;
}

void SkillTreeDatabase::trimAtRandom(std::vector<int>& ids, std::size_t limit) {
    // Online duels replay these draws on both machines: one draw per removal, over the current count.
    while (ids.size() > limit) {
        // Six ids with a limit of 4 take two draws, over 6 and then over 5. The index must stay
        // below the count, and the ids that remain keep their order.
        const int index = engine::Random::Range(0, static_cast<int>(ids.size()));
        ids.erase(ids.begin() + index);
    }
}
