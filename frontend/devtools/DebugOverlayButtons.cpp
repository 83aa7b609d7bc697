/*
 * Actions behind the testers' buttons, most of which edit the current save in memory or the stored
 * copies of it. Awake decides from a preference whether the overlay lives on or removes itself.
 * The story jumps share one routine that resets the switches, moves the player and saves at once,
 * while the party, storage box and currency actions don't call PerformDataSave themselves. Those
 * that need a save fetch it through Save() and do nothing without one.
 */
#ifdef VELK_DEVELOPER_BUILD

#include "frontend/devtools/DebugOverlayButtons.h"

#include "content/species/VelkMonstersMetadata.h"
#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "core/storage/MobileSavingUtility.h"
#include "engine/log/Log.h"
#include "engine/services/PlayerSignIn.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ProtectedStore.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr int kAllSwitches = 1000;

// The current save, or none: every action that changes the save does nothing without one.
VelkSaveData* Save() {
    return VelkSaveData::current.get();
}

// Replaces the party instead of adding to it, so repeated presses still leave six units.
void FillParty(VelkSaveData& save, int level, int rebirth) {
    save.playerParty.units.clear();
    for (int i = 0; i < 6; ++i) {
        save.playerParty.units.push_back(VelkSaveData::CreateUnit("OMNICRON", level, rebirth));
    }
}

} // namespace

void DebugOverlayButtons::Awake() {
    // A missing preference reads as 0 and so counts as off.
    if (engine::Preferences::GetInt(kDebuggerKey, 0) == 1) {
        if (button) {
            button->SetActive(true);
        }
        // The overlay has to outlive the scene it was created in, so that the jumps can be used
        // anywhere in the game.
        engine::GameObject::DontDestroyOnLoad(&gameObject());
        return;
    }
    // The legacy choice goes together with the overlay: otherwise a tester's setting would stay in
    // force with no button left to undo it. Save comes after both deletions so that they are
    // stored together.
    engine::Preferences::DeleteKey(kLegacySaveKey);
    engine::Preferences::DeleteKey(kDebuggerKey);
    engine::Preferences::Save();
    engine::GameObject::Destroy(&gameObject());
}

void DebugOverlayButtons::Update() {
    // The sign-in answer arrives through this per-frame call, so GPSLoginOriginal gets its
    // callback only while this object is alive and updating.
    engine::PlayerSignIn::Current().Update();
}

void DebugOverlayButtons::Toggle() {
    if (page) {
        page->gameObject().SetActive(!page->gameObject().activeSelf());
    }
}

void DebugOverlayButtons::SetLegacySystem() {
    engine::Preferences::SetInt(kLegacySaveKey, 1);
    engine::Preferences::Save();
}

void DebugOverlayButtons::SetNewSystem() {
    // The newer storage is the absence of the key, not a value of 0, which is also the state Awake
    // restores when the overlay is off.
    engine::Preferences::DeleteKey(kLegacySaveKey);
    engine::Preferences::Save();
}

void DebugOverlayButtons::ResetToLegacySaveData() {
    MobileSavingUtility::DebugSetupOldSaveDataSystem();
}

void DebugOverlayButtons::MoveToStoryPoint(int mapID, int x, int y, std::initializer_list<SwitchRange> on) {
    VelkSaveData* save = Save();
    if (!save) {
        return;
    }
    save->mapID = mapID;
    save->playerX = x;
    save->playerY = y;
    // Everything is switched off before the wanted ranges go on; in the opposite order the ranges
    // would be wiped again. For DataVentraTree this leaves 1 to 70 and 401 to 412 on, and 71 to
    // 400 off, whatever the save held before.
    save->SetGlobalSwitches(1, kAllSwitches, false);
    for (const SwitchRange& range : on) {
        save->SetGlobalSwitches(range.first, range.last, true);
    }
    save->PerformDataSave();
}

void DebugOverlayButtons::DataEarlyGame() {
    // Like the other story points, this one turns switch 5 on, which the end credits read to
    // choose their final picture.
    MoveToStoryPoint(8, 3, 1, {{1, 15}});
}
void DebugOverlayButtons::DataIgnitia() {
    MoveToStoryPoint(33, 1, 2, {{1, 51}});
}
void DebugOverlayButtons::DataVentraTree() {
    MoveToStoryPoint(61, 10, 1, {{1, 70}, {401, 412}});
}
void DebugOverlayButtons::DataVolleyball() {
    MoveToStoryPoint(103, 13, 5, {{1, 109}, {401, 412}});
}
void DebugOverlayButtons::DataOmnicron() {
    // The first range stops just short of switch 208, the first of those that the end credits turn
    // on; DataZiegler's range includes them.
    MoveToStoryPoint(226, 10, 1, {{1, 207}, {401, 412}});
}
void DebugOverlayButtons::DataZiegler() {
    MoveToStoryPoint(410, 2, 8, {{1, 288}, {401, 412}});
}

void DebugOverlayButtons::SetUpStrongParty() {
    if (VelkSaveData* save = Save()) {
        FillParty(*save, 90, 0);
    }
}

void DebugOverlayButtons::SetUpStrongRebornParty() {
    if (VelkSaveData* save = Save()) {
        FillParty(*save, 95, 1);
    }
}

void DebugOverlayButtons::FillHatchery() {
    VelkSaveData* save = Save();
    if (!save) {
        return;
    }
    // The old contents are dropped first, so the box ends up with one level 90 unit for each
    // species entry and no leftovers.
    save->playerHatchery.clear();
    for (const VelkMonstersMetadata::Entry& species : VelkMonstersMetadata::Data()) {
        save->playerHatchery.push_back(VelkSaveData::CreateUnit(species.name, 90));
    }
}

void DebugOverlayButtons::SetEvolutionTest() {
    VelkSaveData* save = Save();
    if (!save) {
        return;
    }
    save->playerParty.units.clear();
    save->playerParty.units.push_back(VelkSaveData::CreateUnit("OMNICRON", 90));
    for (int i = 0; i < 5; ++i) {
        auto unit = VelkSaveData::CreateUnit("BARVER", 32);
        if (unit) {
            // One point short of the next level: with nextEXP at 1000 the unit gets 999, so the
            // smallest gain is enough to reach it.
            unit->exp = unit->nextEXP - 1;
        }
        save->playerParty.units.push_back(unit);
    }
}

void DebugOverlayButtons::ReceiveGoldAndDiamonds() {
    if (VelkSaveData* save = Save()) {
        save->SetGold(50000);
        save->SetDiamonds(1000);
    }
}

void DebugOverlayButtons::WipeOutPreferencesSave() {
    if (!Save()) {
        return;
    }
    // The inventory and the stored copies under both preference stores are cleared, but
    // VelkSaveData::current isn't reset here, so the loaded save remains in memory.
    Inventory::Clear();
    engine::ProtectedStore::DeleteKey("SAVE-DATA");
    engine::Preferences::DeleteKey("SAVE-DATA");
    // Each store is saved separately, since the key was deleted from both.
    engine::ProtectedStore::Save();
    engine::Preferences::Save();
}

void DebugOverlayButtons::WipeOutWrittenSaveFile() {
    if (!Save()) {
        return;
    }
    const std::filesystem::path file = engine::DataFolder::Get() / "save-data";
    // With an error code these calls report failures instead of throwing. A file that doesn't
    // exist is no error, so nothing is logged then; a failed check or removal is.
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        std::filesystem::remove(file, error);
    }
    if (error) {
        engine::Log::Error("[DebugOverlay] " + error.message());
    }
}

void DebugOverlayButtons::ForgetAndroidDataMigration() {
    engine::Preferences::DeleteKey("android_migration_done");
    engine::Preferences::Save();
}

void DebugOverlayButtons::GPSLoginOriginal() {
    engine::PlayerSignIn::Current().Authenticate([](const engine::PlayerSignIn::Result& result) {
        // The sign-in stand-in knows accounts by id only; the id is also the name it shows.
        engine::Log::Error("[DebugOverlay] LocalUser authentication successful: " +
                           (result.success ? "YES " + result.playerId + " / " + result.playerId : std::string("NO")));
    });
}

void DebugOverlayButtons::GPSLoginNew() {}

#endif
