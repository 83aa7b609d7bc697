/*
 * Loads save texts of several older versions and checks what reading them changes, such as unit
 * stats, volumes, the low frame rate flag and the version number. Read turns a fixture file into a
 * record, and Rebuilt compares that record's first party unit and first stored unit with freshly
 * made ones. The outcome also depends on state outside the text: the remote document, the edition
 * and the android flag, so a test that needs them sets them before it reads.
 */
#include "core/config/Update2023.h"
#include "engine/core/Time.h"
#include "tests/core/SaveDataFixture.h"
#include "tests/support/RemoteConfigScript.h"

#include <gtest/gtest.h>

namespace {

class SaveTextMigrationTest : public SaveDataFixture {
protected:
    void TearDown() override {
        engine::RemoteConfig::Install(nullptr);
        SaveDataFixture::TearDown();
    }

    // Makes remote configuration hold `document`, as a completed fresh fetch would.
    void UseRemoteConfiguration(const std::string& document) {
        ASSERT_TRUE(UseRemoteDocument(document, [this] { RunFrames(1); }));
    }

    // EXPECT is used because a gtest ASSERT works only in functions returning void. A refused text
    // therefore comes back as null, and callers check for that before dereferencing.
    static std::shared_ptr<VelkSaveData> Read(const std::string& fixture) {
        auto save = VelkSaveData::CreateSaveDataFromString(ReadTestFile(fixture));
        EXPECT_NE(save, nullptr) << fixture;
        return save;
    }

    // Whether the fixture's units (GNOB 20 in the party with 900 of 999 hp, HOBYN 15 stored with 10 of 20)
    // carry the current formula's stats.
    static bool Rebuilt(const VelkSaveData& save) {
        // The expected numbers come from new units of the same species and level, so they follow
        // the stat formula when it changes instead of being fixed here.
        const auto gnob = UnitFactory::CreateUnit("GNOB", 20);
        const auto hobyn = UnitFactory::CreateUnit("HOBYN", 15);
        const Unit& party = *save.playerParty.units.at(0);
        const Unit& stored = *save.playerHatchery.at(0);
        // 999 is the maximum stored in the fixture, so finding it again means no rebuild took
        // place. The function then returns without checking anything else.
        if (party.maxHP == 999) {
            return false;
        }
        EXPECT_EQ(party.maxHP, gnob->maxHP);
        // The 900 stored hit points are cut to the new maximum, while the 10 of the unit in
        // storage fit under its own and stay.
        EXPECT_EQ(party.hp, gnob->maxHP);
        EXPECT_EQ(party.attack, gnob->attack);
        EXPECT_EQ(party.defense, gnob->defense);
        EXPECT_EQ(party.speed, gnob->speed);
        EXPECT_EQ(stored.maxHP, hobyn->maxHP);
        EXPECT_EQ(stored.hp, 10);
        EXPECT_EQ(stored.attack, hobyn->attack);
        // Level, experience and skills stay.
        EXPECT_EQ(party.level, 20);
        EXPECT_EQ(party.exp, 40);
        EXPECT_EQ(party.nextEXP, 705);
        EXPECT_EQ(party.skills, (std::array<std::int32_t, 4>{1, 0, 0, 0}));
        return true;
    }
};

TEST_F(SaveTextMigrationTest, Version140RebuildsEveryUnitsStatsAndCutsHpToTheNewMaximum) {
    const auto save = Read("version-0140.json");
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(Rebuilt(*save));
    EXPECT_EQ(save->version, VelkSaveData::gameLatestVersion);
    EXPECT_EQ(save->playerName, "OLDTIMER");
    EXPECT_EQ(Inventory::amount("POTION"), 3);
    EXPECT_TRUE(save->GetGlobalSwitch(1));
    EXPECT_FALSE(save->GetGlobalSwitch(2));
    EXPECT_TRUE(save->GetGlobalSwitch(500));
    // Owned species are marked seen and captured; the default pets are owned.
    EXPECT_TRUE(save->HasCapturedZarnling("GNOB"));
    EXPECT_TRUE(save->HasSeenZarnling("HOBYN"));
    EXPECT_EQ(save->petBodies, (std::vector<std::string>{"PETS/MONEXUS", "PETS/LUHAVA"}));
}

TEST_F(SaveTextMigrationTest, EachRebuildFollowsItsVersionAndItsRemoteSwitch) {
    struct Case {
        const char* fixture;
        const char* remote;
        bool rebuilt;
    };
    // Version 140 answers to two remote switches: with only the first off it is still rebuilt, and
    // with both off the 999 hit points stay. Version 190 is tried with the 191 switch alone, and
    // version 1000 keeps its stats under an empty document.
    const Case cases[] = {
        {"version-0140.json", R"({"system-rebuild-stats":false})", true},
        {"version-0140.json", R"({"system-rebuild-stats":false, "system-rebuild-stats-191":false})", false},
        {"version-0190.json", R"({"system-rebuild-stats-191":true})", true},
        {"version-0190.json", R"({"system-rebuild-stats-191":false})", false},
        {"version-1000.json", "{}", false},
    };
    for (const Case& c : cases) {
        UseRemoteConfiguration(c.remote);
        const auto save = Read(c.fixture);
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(Rebuilt(*save), c.rebuilt) << c.fixture << " with " << c.remote;
    }
}

TEST_F(SaveTextMigrationTest, Version1000OnAndroidTurnsTheLowFrameRateOnWithoutApplyingIt) {
    const auto save = Read("version-1000.json");
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->settingsLowFPS);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_FALSE(save->settingsUseIpadBG);
    EXPECT_TRUE(save->settingsSpeedStat);

    std::string later = ReadTestFile("version-1000.json");
    // 16 is the length of the searched text: 9 for the quoted key, 1 for the colon and 6 for the
    // quoted number. If the fixture lacked it, find would give npos and replace would throw
    // std::out_of_range.
    later.replace(later.find(R"("VERSION":"1000")"), 16, R"("VERSION":"1001")");
    const auto newer = VelkSaveData::CreateSaveDataFromString(later);
    ASSERT_NE(newer, nullptr);
    EXPECT_FALSE(newer->settingsLowFPS);

    VelkSaveData::android = false;
    const auto elsewhere = VelkSaveData::CreateSaveDataFromString(VelkSaveData::protectString(later));
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_FALSE(elsewhere->settingsLowFPS);
}

TEST_F(SaveTextMigrationTest, DesktopSavesUpToVersion9099ReadWithDefaultVolumes) {
    const auto phone = Read("version-9099.json");
    ASSERT_NE(phone, nullptr);
    EXPECT_FLOAT_EQ(phone->settingsMusicVolume, 0.9f);
    EXPECT_FLOAT_EQ(phone->settingsSFXVolume, 0.7f);
    EXPECT_EQ(phone->freeGoldenBoxes, 1);
    EXPECT_TRUE(phone->facebookShared);
    EXPECT_EQ(phone->expansionDifficulty, -3);
    EXPECT_EQ(phone->visitedMapHistory, (std::vector<int>{1, 13}));
    EXPECT_EQ(phone->originDeviceID, "desk-07");
    EXPECT_EQ(phone->victories, 210);
    EXPECT_EQ(phone->timestamp, 1600000000);

    edition.Select(true);
    const auto desktop = Read("version-9099.json");
    ASSERT_NE(desktop, nullptr);
    EXPECT_FLOAT_EQ(desktop->settingsMusicVolume, 0.5f);
    EXPECT_FLOAT_EQ(desktop->settingsSFXVolume, 0.5f);
    // A new game's text carries version 0, so it too reads with both volumes at 0.5 on the desktop.
    auto fresh = NewGame();
    // 0.1 differs from the expected 0.5, so a read that kept the stored volume would fail.
    fresh->settingsMusicVolume = 0.1f;
    const auto reread = VelkSaveData::CreateSaveDataFromString(fresh->GetStringSaveData());
    ASSERT_NE(reread, nullptr);
    EXPECT_FLOAT_EQ(reread->settingsMusicVolume, 0.5f);
}

TEST_F(SaveTextMigrationTest, AScrambledSaveFromAnotherEditionReads) {
    for (bool android : {false, true}) {
        VelkSaveData::android = android;
        const auto save = Read("version-0191-scrambled.txt");
        ASSERT_NE(save, nullptr);
        // The literal is split because a hex escape takes in every hex digit after it: unsplit,
        // \xA9 and the letter e would form one escape too large for a char.
        EXPECT_EQ(save->playerName, "Ren\xC3\xA9"
                                    "e");
        EXPECT_EQ(save->supportIDs, (std::vector<int>{2}));
        EXPECT_FLOAT_EQ(save->settingsMusicVolume, 0.8f);
        EXPECT_FALSE(save->settingsGyroscope);
        EXPECT_FALSE(Rebuilt(*save));
    }
}

} // namespace
