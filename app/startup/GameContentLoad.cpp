/*
 * Puts the loaders of the game's tables into one ordered list of named steps and runs it up to the
 * first failure. Install hands Run to the save data as a hook; when called, Run goes through
 * RunSteps, which takes the list from Steps, logs each name and calls its loader. Loaders that can
 * answer a message stand in the list directly, while the others are wrapped by Always. A new table
 * needs a place after the tables it reads.
 */
#include "app/startup/GameContentLoad.h"

#include "battle/tables/BattleBackgrounds.h"
#include "combat/ElementsTable.h"
#include "content/skills/SkillDatabase.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/MonsterDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/Inventory.h"
#include "core/model/VelkEnemyParties.h"
#include "core/save/VelkSaveData.h"
#include "effects/tables/MonsterAnimationSpeeds.h"
#include "effects/tables/MonsterDisplacements.h"
#include "effects/tables/MonsterShadows.h"
#include "engine/core/Time.h"
#include "engine/input/Gyroscope.h"
#include "engine/log/Log.h"
#include "legacy/interiors/Interiors.h"
#include "legacy/tables/Emoticonator.h"
#include "legacy/tables/EncounterBlocks.h"
#include "legacy/tables/MapCheckpoints.h"
#include "legacy/tables/MapEncountersData.h"
#include "legacy/tables/Switches.h"
#include "online/VelkOnlineMatch.h"
#include "online/ranked/PendingScoreSubmission.h"
#include "online/tables/VelkOnlineBots.h"
#include "overworld/tables/Liquids.h"
#include "overworld/tables/RespawnPoints.h"
#include "overworld/tables/Totems.h"
#include "overworld/tables/VelkGrassRegions.h"
#include "platform/premium/PremiumManager.h"
#include "services/cache/VelkCache.h"
#include "services/music/AutoBGM.h"
#include "services/text/GameStrings.h"

#include <cstdio>
#include <cstdlib>

namespace {

using Failure = std::optional<std::string>;

// A loader that cannot fail (its table comes from built-in data, or it logs and keeps its defaults).
GameContentLoad::Step Always(std::string name, void (*load)()) {
    // Gives a plain void loader the signature of a step by answering no failure after the call. A
    // loader that can report a problem must be listed directly instead, or its message would be
    // lost.
    return {std::move(name), [load]() -> Failure {
                load();
                return std::nullopt;
            }};
}

// The species list is a content resource: without it nothing later can be built.
Failure LoadSpecies() {
    // The loader's own outcome is not looked at here; an empty table afterwards is what counts as
    // failure, whatever the cause.
    VelkMonstersMetadata::Load();
    if (VelkMonstersMetadata::Data().empty()) {
        return "The species list " + std::string(VelkMonstersMetadata::resourcePath) + " is missing or empty";
    }
    return std::nullopt;
}

// Only builds the list; no loader runs until RunSteps calls it. The braces around a name and a
// function make a step that can fail.
std::vector<GameContentLoad::Step> MakeSteps() {
    return {
        Always("frame rate and gyroscope",
               [] {
                   // This step fills no table; it sets engine state that goes with start-up.
                   engine::Time::SetTargetFrameRate(60);
                   engine::Gyroscope::SetEnabled(true);
               }),
        Always("MonsterDatabase::load", MonsterDatabase::load),
        Always("SkillDatabase::load", SkillDatabase::load),
        Always("GameStrings::SetupRememberedLanguage", GameStrings::SetupRememberedLanguage),
        Always("Inventory::load", Inventory::load),
        Always("ElementsTable::Load", ElementsTable::Load),
        Always("MapEncountersData::Load", MapEncountersData::Load),
        Always("Switches::Load", [] { Switches::Load(); }),
        Always("Emoticonator::Load", [] { Emoticonator::Load(); }),
        // The legacy field and Core::ApplyCheckpoint read the checkpoints: they are filled with the rest.
        Always("MapCheckpoints::Load", MapCheckpoints::Load),
        Always("EncounterBlocks::Load", EncounterBlocks::Load),
        Always("Interiors::Load", Interiors::Load),
        {"VelkMonstersMetadata::Load", LoadSpecies},
        Always("SkillTreeDatabase::load", SkillTreeDatabase::load),
        Always("MonsterDisplacements::Load", MonsterDisplacements::Load),
        Always("MonsterAnimationSpeeds::Load", MonsterAnimationSpeeds::Load),
        Always("MonsterShadows::Load", MonsterShadows::Load),
        Always("AutoBGM::Load", AutoBGM::Load),
        Always("Liquids::Load", Liquids::Load),
        {"VelkEnemyParties::Load", VelkEnemyParties::Load},
        {"VelkGrassRegions::Load", VelkGrassRegions::Load},
        Always("BattleBackgrounds::Load", BattleBackgrounds::Load),
        Always("Totems::Load", Totems::Load),
        Always("VelkCache::PreloadFrameAnimations", VelkCache::PreloadFrameAnimations),
        Always("PremiumManager::Initialize", PremiumManager::Initialize),
        Always("RespawnPoints::Load", RespawnPoints::Load),
        {"VelkOnlineBots::Load", VelkOnlineBots::Load},
        Always("VelkSaveData::dungeonMaps", [] { VelkSaveData::dungeonMaps = VelkSaveData::DungeonMapList(); }),
        Always("VelkOnlineMatch::Setup", VelkOnlineMatch::Setup),
        Always("PendingScoreSubmission::Begin", PendingScoreSubmission::Begin),
        // Every new game is made from the switch template, right after this load.
        {"VelkSaveData::CheckSwitchTemplate", VelkSaveData::CheckSwitchTemplate},
    };
}

} // namespace

const std::vector<GameContentLoad::Step>& GameContentLoad::Steps() {
    // Built on the first call and kept for the whole process, so the returned reference stays
    // valid and every caller sees the same order.
    static const std::vector<Step> steps = MakeSteps();
    return steps;
}

std::optional<std::string> GameContentLoad::RunSteps() {
    for (const Step& step : Steps()) {
        // Logged before the loader runs, so after a failure the last name in the log is the step
        // that failed. A second run would append the names again.
        log_.push_back(step.name);
        // An engaged optional is the failure; the steps after it are not started, and the tables
        // filled so far stay as they are.
        if (Failure failure = step.run()) {
            return failure;
        }
    }
    return std::nullopt;
}

// Returns nothing to its caller, so a failure cannot be passed on and has to be dealt with here.
void GameContentLoad::Run() {
    if (const Failure failure = RunSteps()) {
        engine::Log::Error("[GameContentLoad] Start-up stopped: " + *failure);
        // No destructors run: the frame that made the record is still on the stack.
        std::fflush(nullptr);
        // _Exit does not flush the C streams, which is why fflush comes first; otherwise buffered
        // output, possibly with the error line, could be lost.
        std::_Exit(EXIT_FAILURE);
    }
}

void GameContentLoad::Install() {
    // Only stores the function. It has to be set before the first record is made, as that record
    // is what starts the load.
    VelkSaveData::contentLoad = Run;
}
