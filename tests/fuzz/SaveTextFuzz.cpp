// Feeds arbitrary bytes to the save-text reader, as the phone edition (plain text) and as the others
// (scrambled text). Any save file is a valid input, so the committed save fixtures are the seed corpus.
#include "content/skills/SkillDatabase.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    engine::DataFolder::Set(std::filesystem::temp_directory_path() / ("velk-fuzz-" + std::to_string(getpid())));
    engine::Resources::SetRoots({VELK_ASSETS_DIR});
    VelkSaveData::contentLoad = [] {
        SkillDatabase::load();
        Inventory::load();
        VelkMonstersMetadata::Load();
        SkillTreeDatabase::load();
    };
    return 0;
}

namespace {

// A text the reader accepts must be written again and read back the same way.
void ReadAndReread(std::string_view text) {
    const auto save = VelkSaveData::CreateSaveDataFromString(text);
    if (!save) {
        return;
    }
    const auto again = VelkSaveData::CreateSaveDataFromString(save->GetStringSaveData());
    if (!again || again->playerName != save->playerName ||
        again->playerParty.units.size() != save->playerParty.units.size() ||
        again->playerHatchery.size() != save->playerHatchery.size() ||
        again->globalGameSwitches != save->globalGameSwitches) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool android : {true, false}) {
        VelkSaveData::android = android;
        ReadAndReread(text);
    }
    return 0;
}
