// The start-up settings of the save store: the Android flag, the one-time move and the forced legacy path.
#include "app/startup/GameContentLoad.h"
#include "app/startup/GameStartup.h"
#include "core/save/VelkSaveData.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ProtectedStore.h"
#include "tests/support/HeadlessFixture.h"

#include <filesystem>

// Checks which save path start-up picks by calling the settings step directly, without loading a
// scene. The setup puts an old save in the protected store, so there is something to move: one
// test lets it go into the file, the other forces the legacy path beforehand and sees a new save
// replace the old one in the store. The path and the Android flag are static, so the teardown
// resets them for the tests that follow.
class StartupSettingsTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Whichever test makes the process's first record runs the whole load.
        GameStartup::InstallHooks();
        GameContentLoad::Install();
        VelkSaveData::USE_NEW_SAVING_UTILITY = true;
        engine::ProtectedStore::SetString("SAVE-DATA", "{\"PLAYER_NAME\":\"OLD\"}");
        engine::ProtectedStore::Save();
    }

    void TearDown() override {
        VelkSaveData::USE_NEW_SAVING_UTILITY = true;
        VelkSaveData::android = false;
        HeadlessFixture::TearDown();
    }
};

TEST_F(StartupSettingsTest, TheAndroidSaveMovesIntoItsFileAtStartUp) {
    GameStartup::ApplyStartupSettings();
    EXPECT_TRUE(VelkSaveData::android);
    EXPECT_TRUE(VelkSaveData::USE_NEW_SAVING_UTILITY);
    EXPECT_EQ(engine::Preferences::GetInt("android_migration_done"), 1);
    ASSERT_TRUE(VelkSaveData::CheckSaveDataExists());
    EXPECT_EQ(VelkSaveData::RetrieveSavedData()->playerName, "OLD");
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "save-data"));
}

TEST_F(StartupSettingsTest, TheForcedLegacyPathKeepsTheProtectedStore) {
    // Has to come before the settings are applied, because that call reads it to decide whether
    // the old save is moved.
    engine::Preferences::SetInt("force_legacy_save_system", 1);
    GameStartup::ApplyStartupSettings();
    EXPECT_FALSE(VelkSaveData::USE_NEW_SAVING_UTILITY);
    auto save = std::make_shared<VelkSaveData>();
    save->playerName = "NEW";
    ASSERT_TRUE(save->PerformDataSave().stored);
    EXPECT_NE(engine::ProtectedStore::GetString("SAVE-DATA").find("NEW"), std::string::npos);
    EXPECT_EQ(VelkSaveData::RetrieveSavedData()->playerName, "NEW");
}
