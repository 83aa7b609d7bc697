// Saving and the stored game: the store is chosen by the desktop switch, the new or legacy storage path
// and the Android flag; the new path is MobileSavingUtility's. Files are written on the background writer.
#include "core/model/Inventory.h"
#include "core/save/GameSavedContainer.h"
#include "core/save/VelkSaveData.h"
#include "core/storage/MobileSavingUtility.h"
#include "core/storage/PCSaveStorage.h"
#include "core/storage/SaveSlot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/storage/BackgroundWrites.h"
#include "engine/storage/Preferences.h"
#include "platform/Edition.h"
#include "platform/premium/PremiumManager.h"

#include <memory>
#include <utility>

namespace {

// The legacy path keeps the text under "SAVE-DATA" of the protected store with the Android flag on.
SaveSlot LegacySlot() {
    return VelkSaveData::android ? SaveSlot::ProtectedKey() : SaveSlot::PreferenceKey();
}

// The write of the save text to the store that the edition and the storage flags choose now, and the key of
// that store's file on the background writer; no key for the key-value stores, which belong to the main
// thread and are written there at once.
struct StoreWrite {
    std::string key;
    std::function<bool()> write;
};

StoreWrite ChosenStore(std::string text) {
    auto shared = std::make_shared<const std::string>(std::move(text));
    if (Edition::IsDesktop()) {
        return {"desktop save", [shared] { return PCSaveStorage::PerformDataSave(*shared); }};
    }
    if (!VelkSaveData::USE_NEW_SAVING_UTILITY) {
        return {"", [shared] { return LegacySlot().Write(*shared); }};
    }
    if (MobileSavingUtility::UsesFile()) {
        return {"save file", [shared] { return MobileSavingUtility::WriteSaveDataToFile(*shared); }};
    }
    return {"", [shared] { return MobileSavingUtility::PerformDataSave(*shared); }};
}

engine::GameObject* SpawnSaveNotice() {
    return engine::Templates::Instantiate(GameSavedContainer::kTemplate, nullptr, engine::Vector3::Zero(),
                                          engine::Vector3::One());
}

} // namespace

VelkSaveData::SaveResult VelkSaveData::PerformDataSave() {
    SaveResult result;
    StartDataSave([&result](SaveResult answer) { result = answer; });
    engine::BackgroundWrites::Finish();
    return result;
}

void VelkSaveData::StartDataSave(std::function<void(SaveResult)> done) {
    blockNextAutosave = false;
    // The text is made before the stamp, so its "TIMESTAMP" is the time of the previous save.
    std::string text = GetStringSaveData();
    timestamp = ComputeCurrentTimestamp();
    // The diamond packs credited to this playthrough so far are in the text: their transactions finish once
    // it is stored, and not those of credits made while it is being written.
    std::vector<std::string> credited =
        current.get() == this ? PremiumManager::AwaitingSave() : std::vector<std::string>{};
    const bool desktop = Edition::IsDesktop();
    auto answer = [desktop, credited = std::move(credited), done = std::move(done)](bool stored) {
        SaveResult result;
        result.stored = stored;
        // The desktop edition's menu reads the first flag as success.
        result.first = desktop && stored;
        // The icon tells the player whether the game is safe.
        if (stored) {
            PremiumManager::SaveWritten(credited);
            SpawnGameSaved();
        } else {
            SpawnGameNotSaved();
        }
        if (done) {
            done(result);
        }
    };
    StoreWrite store = ChosenStore(std::move(text));
    if (store.key.empty()) {
        answer(store.write());
    } else {
        engine::BackgroundWrites::Queue(store.key, std::move(store.write), std::move(answer));
    }
    // Purchases are recorded even when storing fails: the device's purchase record is kept apart.
    for (const std::string& entry : scheduledPremiumZarnlingStrings) {
        if (entry.size() > 3) {
            SecureAddPremiumZarnlingString(entry);
        }
    }
    scheduledPremiumZarnlingStrings.clear();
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
    if (Edition::IsDesktop()) {
        return PCSaveStorage::HasReadableData();
    }
    return USE_NEW_SAVING_UTILITY ? MobileSavingUtility::CheckSaveDataExists() : LegacySlot().HoldsReadable();
}

bool VelkSaveData::NewestSaveUnreadable() {
    if (Edition::IsDesktop()) {
        return SaveSlot::GenericFile().HoldsUnreadableCurrent();
    }
    return USE_NEW_SAVING_UTILITY ? MobileSavingUtility::NewestCopyUnreadable() : LegacySlot().HoldsUnreadableCurrent();
}

std::shared_ptr<VelkSaveData> VelkSaveData::RetrieveSavedData() {
    if (Edition::IsDesktop()) {
        return PCSaveStorage::RetrieveMostRecentData();
    }
    const auto text = USE_NEW_SAVING_UTILITY ? MobileSavingUtility::RetrieveSaveDataString() : LegacySlot().Read();
    return text ? CreateSaveDataFromString(*text) : nullptr;
}

void VelkSaveData::DeleteSaveData() {
    if (Edition::IsDesktop()) {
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
