/*
 * Checks the purchase records that VelkSaveData keeps outside the save, and then a few counters
 * that belong to the save itself. The tests change a record through VelkSaveData and read the raw
 * store to see what was really written. An edition flag shared by the whole program chooses
 * between the protected store and the preferences, so each edition has its own diamond total. A
 * record that cannot be read is copied to a numbered key and counts as zero or empty until a
 * purchase writes a new one.
 */
#include "engine/log/LogCapture.h"
#include "engine/storage/Preferences.h"
#include "tests/core/SaveDataFixture.h"

#include <gtest/gtest.h>

namespace {

class CounterTest : public SaveDataFixture {
protected:
    // The plain text of a purchase record in the store the Android flag chooses.
    static std::optional<std::string> Plain(std::string_view key) {
        // This goes past the getters, so a test sees the exact text, including the device line in
        // front of a diamond total.
        const std::string stored =
            VelkSaveData::android ? engine::ProtectedStore::GetString(key) : engine::Preferences::GetString(key);
        return VelkSaveData::unprotectString(stored);
    }
};

TEST_F(CounterTest, BoughtDiamondsAddUpInTheStoreTheFlagChooses) {
    // The second pass starts at 0 again although the first left 580 behind, which shows that the
    // two stores do not share a record.
    for (bool android : {true, false}) {
        VelkSaveData::android = android;
        EXPECT_EQ(VelkSaveData::SecureDiamondGet(), 0);
        // The read just before has created the record. It holds the device on the first line and
        // the total on the second.
        EXPECT_EQ(Plain("SDS"), std::string(kDevice) + "\n0");
        VelkSaveData::SecureDiamondAdd(500);
        VelkSaveData::SecureDiamondAdd(80);
        EXPECT_EQ(VelkSaveData::SecureDiamondGet(), 580);
        EXPECT_EQ(Plain("SDS"), std::string(kDevice) + "\n580");
    }
    // Each edition's store holds its own record, and both were flushed to their files.
    EXPECT_TRUE(engine::ProtectedStore::HasKey("SDS"));
    EXPECT_TRUE(engine::Preferences::HasKey("SDS"));
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "protected-store.json"));
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "preferences.json"));
}

TEST_F(CounterTest, ABoughtTotalNeverWrapsAround) {
    // The total is already at the largest int, 2147483647, so adding 14000 must leave it there and
    // not turn it negative.
    VelkSaveData::SecureDiamondAdd(std::numeric_limits<int>::max());
    VelkSaveData::SecureDiamondAdd(14000);
    EXPECT_EQ(VelkSaveData::SecureDiamondGet(), std::numeric_limits<int>::max());
}

TEST_F(CounterTest, ADamagedDiamondRecordIsKeptAsideAndReadAsZero) {
    // Each record fails one step later than the one before: it cannot be unscrambled, it has no
    // second line, or its second line is not a number.
    const std::string damaged[] = {
        "not scrambled at all",
        VelkSaveData::protectString("no second line"),
        VelkSaveData::protectString(std::string(kDevice) + "\nmany"),
    };
    int backups = 0;
    for (const std::string& record : damaged) {
        engine::ProtectedStore::SetString("SDS", record);
        // A fresh capture for each record, so that the count below starts from zero.
        engine::LogCapture log;
        EXPECT_EQ(VelkSaveData::SecureDiamondGet(), 0);
        // The repeated read must add neither a second backup nor a second error line, though the
        // damaged record is still in place.
        EXPECT_EQ(VelkSaveData::SecureDiamondGet(), 0);
        ++backups;
        const std::string backup = "SDS-DAMAGED-" + std::to_string(backups);
        EXPECT_EQ(engine::ProtectedStore::GetString(backup), record);
        EXPECT_FALSE(engine::ProtectedStore::HasKey("SDS-DAMAGED-" + std::to_string(backups + 1)));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        // The damaged record stays until a purchase writes a new one.
        EXPECT_EQ(engine::ProtectedStore::GetString("SDS"), record);
    }
    // The purchase counts from zero, so the total is 500, and the earlier backups survive it.
    VelkSaveData::SecureDiamondAdd(500);
    EXPECT_EQ(VelkSaveData::SecureDiamondGet(), 500);
    EXPECT_EQ(engine::ProtectedStore::GetString("SDS-DAMAGED-1"), damaged[0]);
}

TEST_F(CounterTest, PremiumMonsterLinesAppendAndTheDesktopKeepsNone) {
    EXPECT_EQ(VelkSaveData::SecureGetPremiumZarnling(), "");
    VelkSaveData::SecureAddPremiumZarnlingString("GNOB,20,320");
    // The same line is added twice on purpose: duplicates are kept, since each line stands for a
    // purchase of its own.
    VelkSaveData::SecureAddPremiumZarnlingString("GNOB,20,320");
    EXPECT_EQ(VelkSaveData::SecureGetPremiumZarnling(), "GNOB,20,320\nGNOB,20,320\n");

    edition.Select(true);
    EXPECT_EQ(VelkSaveData::SecureGetPremiumZarnling(), "");
    // On this edition the line goes nowhere: the record read after switching back is unchanged.
    VelkSaveData::SecureAddPremiumZarnlingString("PIRA,5,210");
    edition.Select(false);
    EXPECT_EQ(VelkSaveData::SecureGetPremiumZarnling(), "GNOB,20,320\nGNOB,20,320\n");

    // Storing replaces the whole record, where adding appends a line. Unlike the diamond record,
    // this one has no device line.
    VelkSaveData::SecureStorePremiumZarnling("HOBYN,9,210\n");
    EXPECT_EQ(Plain("SPN"), "HOBYN,9,210\n");
}

TEST_F(CounterTest, ADamagedMonsterRecordIsKeptAsideAndReadAsEmpty) {
    engine::ProtectedStore::SetString("SPN", "garbage!==");
    // This read moves the damaged text aside, so the next addition starts from an empty record.
    EXPECT_EQ(VelkSaveData::SecureGetPremiumZarnling(), "");
    VelkSaveData::SecureAddPremiumZarnlingString("PIRA,5,210");
    EXPECT_EQ(VelkSaveData::SecureGetPremiumZarnling(), "PIRA,5,210\n");
    EXPECT_EQ(engine::ProtectedStore::GetString("SPN-DAMAGED-1"), "garbage!==");
}

TEST_F(CounterTest, TrapsAndEggsAreKeptWhereTheCatalogueSays) {
    auto save = NewGame();
    save->SetSilverTraps(5);
    EXPECT_EQ(save->GetSilverTraps(), 5);
    // Silver traps are an inventory item under this ID, so the setter, the inventory and the saved
    // item list must agree.
    EXPECT_EQ(Inventory::amount("ZARNTRAP"), 5);
    EXPECT_NE(save->GetStringSaveData().find(R"({"ID":"ZARNTRAP", "AMOUNT":"5", "EQUIPPED":"0"})"), std::string::npos);
    save->SetGoldenEggs(9);
    // The eggs are not kept: after setting 9, the getter still gives 0.
    EXPECT_EQ(save->GetGoldenEggs(), 0);
    // A negative amount is written out as it is, not raised to zero.
    save->SetGold(-5);
    EXPECT_NE(save->GetStringSaveData().find(R"("COINS":"-5")"), std::string::npos);
}

} // namespace
