/*
 * Sends the phone save text to one of three SaveSlots and moves an Android save from the protected
 * store into the file. UsesFile and ChosenSlot look up the Android flag and the stored mark afresh
 * and cache nothing, so setting the mark redirects the very next save or load. That is why the
 * migration writes the file first and sets the mark last. Rotation and read-back are left to
 * SaveSlot; the file route adds timing logs.
 */
#include "core/storage/MobileSavingUtility.h"

#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "core/storage/SaveSlot.h"
#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "engine/storage/DataFiles.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ProtectedStore.h"

#include <chrono>

namespace {

constexpr std::string_view kLogPrefix = "[MobileSavingUtility] ";
constexpr std::string_view kMigrationDone = "android_migration_done";
// Must equal the current name in SaveSlot::ProtectedKey: the migration probes this key directly
// but reads the text through that slot.
constexpr std::string_view kSaveKey = "SAVE-DATA";

std::string Prefixed(std::string_view text) {
    return std::string(kLogPrefix) + std::string(text);
}

std::string ElapsedMilliseconds(std::chrono::steady_clock::time_point since) {
    const auto elapsed = std::chrono::steady_clock::now() - since;
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

} // namespace

bool MobileSavingUtility::UsesFile() {
    return VelkSaveData::android && HasAndroidSaveDataBeenCheckedForMigrationSuccessfully();
}

SaveSlot MobileSavingUtility::ChosenSlot() {
    if (UsesFile()) {
        return SaveSlot::File();
    }
    // With the flag on, this is reached only while the mark is not 1; with the flag off the mark
    // plays no part.
    return VelkSaveData::android ? SaveSlot::ProtectedKey() : SaveSlot::PreferenceKey();
}

bool MobileSavingUtility::PerformDataSave(std::string_view text) {
    return UsesFile() ? WriteSaveDataToFile(text) : ChosenSlot().Write(text);
}

std::optional<std::string> MobileSavingUtility::RetrieveSaveDataString() {
    return UsesFile() ? ReadSaveDataStringFromFile() : ChosenSlot().Read();
}

bool MobileSavingUtility::CheckSaveDataExists() {
    return ChosenSlot().HoldsReadable();
}

bool MobileSavingUtility::NewestCopyUnreadable() {
    return ChosenSlot().HoldsUnreadableCurrent();
}

bool MobileSavingUtility::DeleteSaveData() {
    // The amounts go even when nothing was stored: a deleted game leaves no items behind.
    Inventory::Clear();
    return ChosenSlot().Delete();
}

bool MobileSavingUtility::HasAndroidSaveDataBeenCheckedForMigrationSuccessfully() {
    return engine::Preferences::GetInt(kMigrationDone, 0) == 1;
}

bool MobileSavingUtility::WriteSaveDataToFile(std::string_view text) {
    const SaveSlot file = SaveSlot::File();
    const auto started = std::chrono::steady_clock::now();
    const bool stored = file.Write(text);
    if (stored) {
        engine::Log::Info(Prefixed("Written save data of length (" + std::to_string(text.size()) + ") in " +
                                   ElapsedMilliseconds(started) + "ms at path: " + file.Where() +
                                   " (size: " + std::to_string(text.size()) + " bytes)"));
    }
    return stored;
}

std::optional<std::string> MobileSavingUtility::ReadSaveDataStringFromFile() {
    const SaveSlot file = SaveSlot::File();
    // Returns quietly when there is no current copy and the previous one does not read. An empty
    // current copy goes on and is logged below as an error; a missing one goes on when the
    // previous copy reads.
    if (!file.HoldsCurrent() && !file.HoldsReadable()) {
        return std::nullopt;
    }
    const auto started = std::chrono::steady_clock::now();
    if (const auto current = file.ReadCurrent(); !current || current->empty()) {
        engine::Log::Error(Prefixed("Null or empty raw string from path: " + file.Where()));
    }
    auto text = file.Read();
    if (text) {
        engine::Log::Info(Prefixed("Read save data of length (" + std::to_string(text->size()) + ") in " +
                                   ElapsedMilliseconds(started) + "ms from path: " + file.Where()));
    }
    return text;
}

// Presence is enough: an empty or damaged file counts too, so the migration does not write over
// it.
bool MobileSavingUtility::DoesWrittenSaveDataFileExist() {
    return SaveSlot::File().HoldsCurrent();
}

bool MobileSavingUtility::DeleteWrittenSaveDataFile() {
    return SaveSlot::File().Delete();
}

// The numbers in the log show how far a run came: ending at 1 means the flag is off, 2 already
// marked, 3 no protected key, 4 a file already there, 5 no readable protected text, 6 a failed
// write, 7 a finished copy.
void MobileSavingUtility::MigrateAndroidSaveDataToWrittenFileIfNeeded() {
    engine::Log::Info(Prefixed("1"));
    if (!VelkSaveData::android) {
        return;
    }
    engine::Log::Info(Prefixed("2"));
    if (HasAndroidSaveDataBeenCheckedForMigrationSuccessfully()) {
        return;
    }
    engine::Log::Info(Prefixed("3"));
    if (engine::ProtectedStore::HasKey(kSaveKey)) {
        engine::Log::Info(Prefixed("4"));
        if (!DoesWrittenSaveDataFileExist()) {
            engine::Log::Info(Prefixed("5"));
            // The protected copy stays where it is, as an older copy.
            const auto text = SaveSlot::ProtectedKey().Read();
            if (text && !text->empty()) {
                engine::Log::Info(Prefixed("6"));
                if (!WriteSaveDataToFile(*text)) {
                    // Unmarked, so the next start tries again and the protected store stays in use.
                    engine::Preferences::DeleteKey(kMigrationDone);
                    engine::Preferences::Save();
                    return;
                }
                engine::Log::Info(Prefixed("7"));
            }
        }
    }
    // Comes after the file has read back, or when nothing was copied. Were the program to stop
    // just before this, the next start would find the file, log up to 4 and set the mark without
    // copying again.
    engine::Preferences::SetInt(kMigrationDone, 1);
    if (!engine::Preferences::Save()) {
        engine::Log::Error(Prefixed("Could not store the migration mark; the next start migrates again"));
    }
}

#ifdef VELK_DEVELOPER_BUILD
// The mark and the file both have to go: with the file left, the next migration would stop at its
// presence check and set the mark again without copying the protected text.
void MobileSavingUtility::DebugSetupOldSaveDataSystem() {
    engine::Preferences::DeleteKey(kMigrationDone);
    DeleteWrittenSaveDataFile();
    VelkSaveData::USE_NEW_SAVING_UTILITY = false;
    // The live game goes to the legacy store (the protected store with the Android flag on).
    if (VelkSaveData::current) {
        VelkSaveData::current->PerformDataSave();
    }
    engine::Preferences::Save();
    engine::Application::Quit();
}
#endif
