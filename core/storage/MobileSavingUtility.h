// Where the phone editions keep the save text: the file "save-data" in the data folder once the one-time
// migration has run, the protected store before that, the plain preferences with the Android flag off.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class SaveSlot;

class MobileSavingUtility {
public:
    MobileSavingUtility() = delete;

    // Stores the text where the Android flag and the migration mark say; true when a readable copy is
    // there afterwards. A failed store is logged.
    static bool PerformDataSave(std::string_view text);
    // The stored text, or the previous copy when the newest is empty or unreadable; none when neither reads.
    static std::optional<std::string> RetrieveSaveDataString();
    // True only when a stored copy reads as save text.
    static bool CheckSaveDataExists();
    // The newest stored copy is there but does not read (the previous copy, if any, is what reads).
    static bool NewestCopyUnreadable();
    // Removes the stored text and its previous copy and zeroes every item amount; true when nothing is left.
    static bool DeleteSaveData();

    // The preference "android_migration_done" is 1.
    static bool HasAndroidSaveDataBeenCheckedForMigrationSuccessfully();

    // The file "save-data" in the data folder, with the previous copy beside it.
    static bool WriteSaveDataToFile(std::string_view text);
    static std::optional<std::string> ReadSaveDataStringFromFile();
    static bool DoesWrittenSaveDataFileExist();
    static bool DeleteWrittenSaveDataFile();

    // Moves a save from the protected store into the file once; run at start-up after the Android flag
    // is set. The protected copy stays as an older copy.
    static void MigrateAndroidSaveDataToWrittenFileIfNeeded();

#ifdef VELK_DEVELOPER_BUILD
    // The developer reset to the legacy store: forgets the migration, deletes the file, saves the live game
    // through the legacy path and quits.
    static void DebugSetupOldSaveDataSystem();
#endif

    // With the Android flag on and the migration done, the file is the store.
    static bool UsesFile();

    // The store the new path uses now.
    static SaveSlot ChosenSlot();
};
