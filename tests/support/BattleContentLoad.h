// The tables and settings a battle reads beyond the game state's own (elements, backgrounds, the
// per-species picture tables, the English texts), loaded once per process, for tests and benchmarks.
#pragma once

#include "battle/tables/BattleBackgrounds.h"
#include "combat/ElementsTable.h"
#include "effects/tables/MonsterAnimationSpeeds.h"
#include "effects/tables/MonsterDisplacements.h"
#include "effects/tables/MonsterShadows.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

inline void LoadBattleTables() {
    static const bool loaded = [] {
        ElementsTable::Load();
        MonsterDisplacements::Load();
        MonsterAnimationSpeeds::Load();
        MonsterShadows::Load();
        BattleBackgrounds::Load();
        GameStrings::SetupLanguage("ENGLISH");
        // As the game's start-up settings leave it: pictures are decoded without the block compression.
        VelkCache::compressTextures = false;
        return true;
    }();
    (void)loaded;
}
