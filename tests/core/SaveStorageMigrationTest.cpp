// The one-time move of an Android save from the protected store into the file "save-data".
#include "core/storage/MobileSavingUtility.h"
#include "engine/core/Application.h"
#include "engine/storage/ProtectedStore.h"
#include "tests/core/SaveStorageFixture.h"
#include "tests/support/FailingFileWrites.h"

#include <filesystem>

// Runs the migration against a prepared protected store and checks where the save ends up and
// whether the mark "android_migration_done" is set. The mark steers later saving and loading: with
// it the file is used, without it the protected store, and the legacy path stays on the protected
// store either way. Each save carries its own player name, so reading the name back from a store
// tells which save it holds.
class SaveStorageMigrationTest : public SaveStorageFixture {
protected:
    static void StoreProtected(const std::string& text) {
        engine::ProtectedStore::SetString("SAVE-DATA", text);
        engine::ProtectedStore::Save();
    }

    static std::string NameIn(const std::string& text) {
        const auto save = VelkSaveData::CreateSaveDataFromString(text);
        return save ? save->playerName : "<none>";
    }

    // The mark as stored on disk, not only in memory.
    bool MarkedOnDisk() const {
        // The match is on the exact layout: the number is stored as a quoted string, with no space
        // after the colon.
        return FileText("preferences.json").find("\"android_migration_done\":\"1\"") != std::string::npos;
    }
};

TEST_F(SaveStorageMigrationTest, AProtectedSaveMovesOnceIntoTheFile) {
    StoreProtected(SaveTextNamed("OLD"));
    MobileSavingUtility::MigrateAndroidSaveDataToWrittenFileIfNeeded();
    EXPECT_EQ(engine::Preferences::GetInt("android_migration_done"), 1);
    EXPECT_TRUE(MarkedOnDisk());
    EXPECT_EQ(NameIn(FileText("save-data")), "OLD");

    // From now on the file is the store; the protected copy stays as it was.
    auto save = NewGame();
    save->playerName = "NEW";
    ASSERT_TRUE(save->PerformDataSave().stored);
    EXPECT_EQ(NameIn(FileText("save-data")), "NEW");
    EXPECT_EQ(NameIn(engine::ProtectedStore::GetString("SAVE-DATA")), "OLD");
    // With the mark set, a second call must do nothing; copying again would put OLD over NEW.
    MobileSavingUtility::MigrateAndroidSaveDataToWrittenFileIfNeeded();
    EXPECT_EQ(VelkSaveData::RetrieveSavedData()->playerName, "NEW");
}

TEST_F(SaveStorageMigrationTest, MigrationWithoutAnythingToMoveStillMarksItDone) {
    struct Case {
        const char* name;
        bool protectedKey;
        std::string protectedText;
        bool fileFirst;
    };
    // The first two cases differ in the key: missing in one, present with an empty text in the
    // other. In the third a file exists before any mark does, and it must win over the protected
    // save.
    const Case cases[] = {
        {"no protected save", false, "", false},
        {"empty protected save", true, "", false},
        {"file already written", true, "OLD", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.protectedKey) {
            // The table gives a player name, not a save text: "OLD" becomes a whole save, while an
            // empty entry is stored as it is.
            StoreProtected(c.protectedText.empty() ? "" : SaveTextNamed(c.protectedText));
        }
        if (c.fileFirst) {
            ASSERT_TRUE(MobileSavingUtility::WriteSaveDataToFile(SaveTextNamed("FILE")));
        }
        MobileSavingUtility::MigrateAndroidSaveDataToWrittenFileIfNeeded();
        EXPECT_TRUE(MobileSavingUtility::HasAndroidSaveDataBeenCheckedForMigrationSuccessfully());
        EXPECT_EQ(std::filesystem::exists(dataFolder() / "save-data"), c.fileFirst);
        if (c.fileFirst) {
            EXPECT_EQ(NameIn(FileText("save-data")), "FILE");
        }
        // Each case must start unmarked and with empty stores; a mark left over would satisfy the
        // next case's check without any migration.
        MobileSavingUtility::DeleteWrittenSaveDataFile();
        engine::ProtectedStore::DeleteKey("SAVE-DATA");
        engine::Preferences::DeleteAll();
        engine::Preferences::Save();
    }
}

TEST_F(SaveStorageMigrationTest, WithoutTheAndroidFlagNothingIsMarked) {
    VelkSaveData::android = false;
    StoreProtected(SaveTextNamed("OLD"));
    MobileSavingUtility::MigrateAndroidSaveDataToWrittenFileIfNeeded();
    // Asks for the key itself, so even a mark stored as 0 would fail.
    EXPECT_FALSE(engine::Preferences::HasKey("android_migration_done"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "save-data"));
}

TEST_F(SaveStorageMigrationTest, AFailedMoveLeavesTheProtectedStoreInUseAndIsTriedAgain) {
    StoreProtected(SaveTextNamed("OLD"));
    {
        // Writes fail only while this object lives; the inner block ends it before the second try.
        engine::test::FailingFileWrites diskFull;
        MobileSavingUtility::MigrateAndroidSaveDataToWrittenFileIfNeeded();
    }
    // The mark may follow only a stored file. Set after a failed write, it would send loading to a
    // file that is not there, and OLD would seem lost.
    EXPECT_FALSE(engine::Preferences::HasKey("android_migration_done"));
    EXPECT_EQ(VelkSaveData::RetrieveSavedData()->playerName, "OLD");

    MobileSavingUtility::MigrateAndroidSaveDataToWrittenFileIfNeeded();
    EXPECT_TRUE(MarkedOnDisk());
    EXPECT_EQ(NameIn(FileText("save-data")), "OLD");
}

TEST_F(SaveStorageMigrationTest, TheLegacyPathKeepsSavingToTheProtectedStoreAfterTheMove) {
    StoreProtected(SaveTextNamed("OLD"));
    // The legacy path does not stop the migration: the file still receives OLD, but saving and
    // loading pass it by.
    VelkSaveData::USE_NEW_SAVING_UTILITY = false;
    MobileSavingUtility::MigrateAndroidSaveDataToWrittenFileIfNeeded();
    auto save = NewGame();
    save->playerName = "NEW";
    ASSERT_TRUE(save->PerformDataSave().stored);
    EXPECT_EQ(NameIn(engine::ProtectedStore::GetString("SAVE-DATA")), "NEW");
    EXPECT_EQ(NameIn(FileText("save-data")), "OLD");
    EXPECT_EQ(VelkSaveData::RetrieveSavedData()->playerName, "NEW");
}

#ifdef VELK_DEVELOPER_BUILD
// The developer reset puts a migrated device back on the protected store and quits.
TEST_F(SaveStorageMigrationTest, TheDeveloperResetGoesBackToTheProtectedStoreAndQuits) {
    MarkMigrated();
    VelkSaveData::current = NewGame();
    VelkSaveData::current->playerName = "BEFORE";
    ASSERT_TRUE(VelkSaveData::current->PerformDataSave().stored);
    // Changed in memory only, while the file still says BEFORE; finding RESET afterwards shows
    // that the running game was stored, not a copy of the file.
    VelkSaveData::current->playerName = "RESET";
    MobileSavingUtility::DebugSetupOldSaveDataSystem();
    EXPECT_FALSE(VelkSaveData::USE_NEW_SAVING_UTILITY);
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "save-data"));
    EXPECT_FALSE(MarkedOnDisk());
    EXPECT_EQ(NameIn(engine::ProtectedStore::GetString("SAVE-DATA")), "RESET");
    // Quitting is only requested, so the test itself runs on to its end.
    EXPECT_TRUE(engine::Application::QuitRequested());
}
#endif
