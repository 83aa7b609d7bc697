// The content load of the game state's own tables, the default of the first construction's load: species
// before the parties, skill trees before the parties, items before the constructor clears them. The game's
// start-up installs its whole content load (every table of every subsystem) in place of this one.
#include "content/skills/SkillDatabase.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/MonsterDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/Inventory.h"
#include "core/model/VelkEnemyParties.h"
#include "core/save/VelkSaveData.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

std::vector<int> VelkSaveData::DungeonMapList() {
    std::vector<int> maps = {13, 14, 15, 16, 17, 52, 53, 54, 62, 63, 64, 65, 79, 80, 81, 82, 83};
    const auto addRange = [&maps](int first, int last) {
        for (int map = first; map <= last; ++map) {
            maps.push_back(map);
        }
    };
    addRange(93, 98);
    addRange(120, 125);
    addRange(151, 158);
    maps.insert(maps.end(), {200, 201, 202, 210, 211, 212, 214, 216, 218, 219});
    addRange(221, 225);
    maps.insert(maps.end(), {312, 313, 314, 316, 368, 369, 370, 371});
    return maps;
}

void VelkSaveData::StartupContentLoad() {
    engine::Time::SetTargetFrameRate(60);
    MonsterDatabase::load();
    SkillDatabase::load();
    Inventory::load();
    VelkMonstersMetadata::Load();
    SkillTreeDatabase::load();
    if (const auto failure = VelkEnemyParties::Load()) {
        engine::Log::Error("[VelkSaveData] " + *failure);
    }
    VelkSaveData::dungeonMaps = DungeonMapList();
}

std::function<void()> VelkSaveData::contentLoad = VelkSaveData::StartupContentLoad;
