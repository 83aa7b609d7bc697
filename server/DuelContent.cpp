/*
 * Fills the process-wide game tables on the first call and leaves alone the skills, skill trees
 * and species that are already there. Later calls load nothing and only report whether species are
 * present.
 */
#include "server/DuelContent.h"

#include "combat/ElementsTable.h"
#include "content/skills/SkillDatabase.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "engine/resources/Resources.h"

#include <mutex>

namespace server {

bool DuelContent::Load(const std::filesystem::path& contentDir, std::string& error) {
    static std::once_flag once;
    // Callers arriving at the same time wait for the first to finish. Once it has, an empty
    // species list is not loaded again, even with another contentDir.
    std::call_once(once, [&] {
        // A game in the same process (the tests') may have loaded them already, from its own roots.
        if (SkillDatabase::count() == 0) {
            SkillDatabase::load();
        }
        if (!SkillTreeDatabase::entries() || SkillTreeDatabase::entries()->empty()) {
            SkillTreeDatabase::load();
        }
        ElementsTable::Load();
        if (VelkMonstersMetadata::Data().empty()) {
            // Roots are replaced only when species must be loaded, so a game that has loaded its
            // own keeps them.
            engine::Resources::SetRoots({contentDir});
            VelkMonstersMetadata::Load();
        }
    });
    if (VelkMonstersMetadata::Data().empty()) {
        error = "no species list under " + (contentDir / VelkMonstersMetadata::resourcePath).string() +
                ": check --content-dir";
        return false;
    }
    return true;
}

} // namespace server
