// Feeds arbitrary bytes to the save-text reader, as the phone edition (plain text) and as the others
// (scrambled text). Any save file is a valid input, so the committed save fixtures are the seed corpus.
#include "core/save/VelkSaveData.h"
#include "tests/support/LightContentLoad.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartSaveTextProcess("velk-fuzz");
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
