// A new game starts with the diamonds bought on this device and the creatures bought with them in earlier
// games, paid for again in stored order while the diamonds last; malformed records cost nothing.
#include "tests/app/startup/FrontendFixture.h"

namespace {

// Starts new games from purchases recorded before the title boots, then judges them by the save
// read back from storage and by the log. The two end-to-end tests share one path: record diamonds
// and creatures, boot, fill in the form, tap ready, wait, load the stored game. The table test
// skips that path and calls the restoration directly on a save in memory, so many malformed
// records can be tried cheaply.
class NewGamePurchasesTest : public FrontendFixture {
protected:
    // Buys `diamonds` and records `premium` as the prize boxes would have, then starts a new game "ASH".
    std::shared_ptr<VelkSaveData> NewGameWith(int diamonds, const std::string& premium) {
        VelkSaveData::android = true;
        VelkSaveData::SecureDiamondAdd(diamonds);
        VelkSaveData::SecureStorePremiumZarnling(premium);
        VelkTitle& title = BootToTitle();
        FillNewGame(title, true, "ASH");
        Tap(title.newReadyButton);
        RunSeconds(2.1f);
        return VelkSaveData::RetrieveSavedData();
    }
};

TEST_F(NewGamePurchasesTest, EarlyExpensiveCreatureUsesUpTheDiamondsOfALaterCheaperOne) {
    const std::shared_ptr<VelkSaveData> stored = NewGameWith(400, "BLIZO,10,320\nGNOB,12,210\n");
    ASSERT_TRUE(stored);
    // BLIZO comes first and costs 320, so 400 - 320 leaves 80, too little for GNOB at 210. Taking
    // GNOB first would have left 190 and no BLIZO, so this also pins the stored order.
    EXPECT_EQ(stored->diamonds, 80);
    ASSERT_EQ(stored->playerHatchery.size(), 1u);
    EXPECT_EQ(stored->playerHatchery[0]->name, "BLIZO");
    EXPECT_EQ(stored->playerHatchery[0]->level, 10);
    EXPECT_TRUE(log.Contains("--- SaveData: Starting game with 400 purchased diamonds."));
    EXPECT_TRUE(log.Contains("--- SaveData: Restored a level 10 BLIZO to the hatchery for 320 diamonds."));
    EXPECT_TRUE(log.Contains("--- SaveData: A total of 1 premium Zarnling were restored out of 2"));
    EXPECT_TRUE(log.Contains("--- SaveData: Ended up with 80 after restoration."));
}

TEST_F(NewGamePurchasesTest, RerollsKeepEveryDiamondAndRestoreNoCreature) {
    RemoteValues(R"({"system-allow-rerolls": true})");
    const std::shared_ptr<VelkSaveData> stored = NewGameWith(400, "BLIZO,10,320\nGNOB,12,210\n");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->diamonds, 400);
    EXPECT_TRUE(stored->playerHatchery.empty());
    EXPECT_TRUE(log.Contains("--- SaveData: Rerolls are allowed, so all diamonds are restored: 400"));
}

TEST_F(NewGamePurchasesTest, RecordsTheBoxesNeverWroteAreSkippedWithoutCost) {
    struct Case {
        const char* records;
        int listed;
        int restored;
        int diamondsLeft;
    };
    // A line without a comma is not even listed, while one with a comma is listed though it may be
    // refused. A price of 401 is one too many and 400 spends everything. In the last row GNOB is
    // free, the first BLIZO leaves 190, and the second at 210 is refused.
    const Case cases[] = {
        {"", 0, 0, 400},
        {"abc\n\nxy", 0, 0, 400},
        {"BLIZO,10", 1, 0, 400},
        {"BLIZO,ten,100", 1, 0, 400},
        {"BLIZO,10,1e2", 1, 0, 400},
        {"BLIZO,10,50,9", 1, 0, 400},
        {"NOBODY,10,100", 1, 0, 400},
        {"BLIZO,0,100", 1, 0, 400},
        {"BLIZO,10,-500", 1, 0, 400},
        {"BLIZO,10,401", 1, 0, 400},
        {"blizo, 10 ,400", 1, 1, 0},
        {"GNOB,5,0\nBLIZO,10,210\nBLIZO,11,210", 3, 2, 190},
    };
    for (const Case& c : cases) {
        // Each row gets its own save, so diamonds spent by one row cannot change the next.
        auto save = std::make_shared<VelkSaveData>();
        save->diamonds = 400;
        const VelkTitle::PremiumRestoration result = VelkTitle::RestorePremiumZarnling(*save, c.records);
        EXPECT_EQ(result.listed, c.listed) << c.records;
        EXPECT_EQ(result.restored, c.restored) << c.records;
        EXPECT_EQ(save->diamonds, c.diamondsLeft) << c.records;
        EXPECT_EQ(static_cast<int>(save->playerHatchery.size()), c.restored) << c.records;
        for (const std::shared_ptr<Unit>& unit : save->playerHatchery) {
            EXPECT_TRUE(unit);
        }
    }
}

} // namespace
