// The content tables a game-state record touches (skills, items, species, skill trees): lighter than the
// game's whole start-up load, for tests, benchmarks and fuzzers that read and write records.
#pragma once

#include "content/skills/SkillDatabase.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"

#include <filesystem>
#include <string>
#include <unistd.h>

// Installs the light load as the one the first record of the process runs.
inline void UseLightContentLoad() {
    VelkSaveData::contentLoad = [] {
        SkillDatabase::load();
        Inventory::load();
        VelkMonstersMetadata::Load();
        SkillTreeDatabase::load();
    };
}

// A process of its own that reads and writes save texts (a benchmark, a fuzzer): no log echo, a data
// folder "<prefix>-<pid>" under the temporary folder, the content pack and the light load.
inline void StartSaveTextProcess(const std::string& prefix) {
    engine::Log::SetEcho(false);
    engine::DataFolder::Set(std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(getpid())));
    engine::Resources::SetRoots({VELK_ASSETS_DIR});
    UseLightContentLoad();
}
