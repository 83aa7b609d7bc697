// Saving and the stored game: the store is chosen by the desktop switch, the new or legacy storage path
// and the Android flag; the new path is MobileSavingUtility's.
#include "core/model/Inventory.h"
#include "core/save/GameSavedContainer.h"
#include "core/save/VelkSaveData.h"
#include "core/storage/MobileSavingUtility.h"
#include "core/storage/PCSaveStorage.h"
#include "core/storage/SaveSlot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/storage/Preferences.h"
#include "platform/VelkSteam.h"
#include "platform/premium/PremiumManager.h"

namespace {

// The legacy path keeps the text under "SAVE-DATA" of the protected store with the Android flag on.
SaveSlot LegacySlot() {
    return VelkSaveData::android ? SaveSlot::ProtectedKey() : SaveSlot::PreferenceKey();
}

engine::GameObject* SpawnSaveNotice() {
    return engine::Templates::Instantiate(GameSavedContainer::kTemplate, nullptr, engine::Vector3::Zero(),
                                          engine::Vector3::One());
}

} // namespace

VelkSaveData::SaveResult VelkSaveData::PerformDataSave() {
    blockNextAutosave = false;
    SaveResult result;
    // The text is made before the stamp, so its "TIMESTAMP" is the time of the previous save.
    const std::string text = GetStringSaveData();
    timestamp = ComputeCurrentTimestamp();
    if (VelkSteam::ACTIVE) {
        // The desktop edition keeps its games in its own store; its menu reads the first flag as success.
        result.stored = PCSaveStorage::PerformDataSave(text);
        result.first = result.stored;
    } else {
        result.stored = USE_NEW_SAVING_UTILITY ? MobileSavingUtility::PerformDataSave(text) : LegacySlot().Write(text);
    }
    // The icon tells the player whether the game is safe.
    if (result.stored) {
        if (current.get() == this) {
            // The diamond packs credited to this playthrough are safe now: their transactions finish.
            PremiumManager::SaveWritten();
        }
        SpawnGameSaved();
    } else {
        SpawnGameNotSaved();
    }
    // Purchases are recorded even when storing failed: the device's purchase record is kept apart.
    for (const std::string& entry : scheduledPremiumZarnlingStrings) {
        if (entry.size() > 3) {
            SecureAddPremiumZarnlingString(entry);
        }
    }
    scheduledPremiumZarnlingStrings.clear();
    return result;
}

void VelkSaveData::SpawnGameSaved() {
    SpawnSaveNotice();
}

void VelkSaveData::SpawnGameNotSaved() {
    engine::GameObject* notice = SpawnSaveNotice();
    if (auto* container = notice ? notice->GetComponent<GameSavedContainer>() : nullptr) {
        container->ShowNotSaved();
    }
}

bool VelkSaveData::CheckSaveDataExists() {
    if (VelkSteam::ACTIVE) {
        return PCSaveStorage::HasReadableData();
    }
    return USE_NEW_SAVING_UTILITY ? MobileSavingUtility::CheckSaveDataExists() : LegacySlot().HoldsReadable();
}

bool VelkSaveData::NewestSaveUnreadable() {
    if (VelkSteam::ACTIVE) {
        return SaveSlot::GenericFile().HoldsUnreadableCurrent();
    }
    return USE_NEW_SAVING_UTILITY ? MobileSavingUtility::NewestCopyUnreadable() : LegacySlot().HoldsUnreadableCurrent();
}

std::shared_ptr<VelkSaveData> VelkSaveData::RetrieveSavedData() {
    if (VelkSteam::ACTIVE) {
        return PCSaveStorage::RetrieveMostRecentData();
    }
    const auto text = USE_NEW_SAVING_UTILITY ? MobileSavingUtility::RetrieveSaveDataString() : LegacySlot().Read();
    return text ? CreateSaveDataFromString(*text) : nullptr;
}

void VelkSaveData::DeleteSaveData() {
    if (VelkSteam::ACTIVE) {
        engine::Preferences::DeleteKey("HAS_PLAYED");
        // A deleted game must not come back from the desktop store at the next start.
        PCSaveStorage::DeleteAllData();
        Inventory::Clear();
        return;
    }
    if (USE_NEW_SAVING_UTILITY) {
        MobileSavingUtility::DeleteSaveData();
        return;
    }
    // The legacy Android path may also have left a copy in the plain preferences. Both deletes are
    // flushed, so a deleted game cannot come back at the next start.
    if (android) {
        SaveSlot::ProtectedKey().Delete();
    }
    SaveSlot::PreferenceKey().Delete();
    Inventory::Clear();
}
