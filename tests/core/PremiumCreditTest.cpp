// Crediting the diamond packs to the live game: each transaction once, saved before it is finished with the
// service, and nothing lost or doubled when the game stops at any moment of it (a restart reads the save
// and the sandbox store's unfinished transactions from the data folder again).
#include "engine/services/LocalPurchaseService.h"
#include "engine/storage/BackgroundWrites.h"
#include "engine/storage/DataFiles.h"
#include "tests/core/PremiumFixture.h"

#include <future>
#include <string>
#include <vector>

namespace {

class PremiumCreditTest : public PremiumFixture {
protected:
    // What a stored game reads as now, or -1 when none reads.
    static int StoredDiamonds() {
        const auto stored = VelkSaveData::RetrieveSavedData();
        return stored ? stored->GetDiamonds() : -1;
    }
    // A game stored with `diamonds`, live.
    static void StoredGame(int diamonds) {
        NewGame();
        save().SetDiamonds(diamonds);
        ASSERT_TRUE(save().PerformDataSave().stored);
    }
    // The process ends and starts again: the save and the sandbox store are read from the data folder.
    void Restart() {
        PremiumManager::Reset();
        VelkSaveData::current.reset();
        engine::PurchaseService::Install(std::make_unique<engine::LocalPurchaseService>());
        VelkSaveData::current = VelkSaveData::RetrieveSavedData();
        ASSERT_NE(VelkSaveData::current, nullptr);
        PremiumManager::Initialize();
        RunSeconds(engine::LocalPurchaseService::kStartSeconds + 0.2f);
    }
    void UseSandbox() {
        PremiumManager::Reset();
        engine::PurchaseService::Install(std::make_unique<engine::LocalPurchaseService>());
        PremiumManager::Initialize();
        RunSeconds(engine::LocalPurchaseService::kStartSeconds + 0.2f);
        ASSERT_TRUE(PremiumManager::IsInitialized());
    }
    void BuyInSandbox(const std::string& id) {
        PremiumManager::BuyProductID(id);
        RunSeconds(engine::LocalPurchaseService::kPurchaseSeconds + 0.2f);
    }
};

TEST_F(PremiumCreditTest, APackIsCreditedRecordedSavedAndThenFinished) {
    StoredGame(30);
    const int recorded = VelkSaveData::SecureDiamondGet();
    StartService();
    service().ScriptPurchases({PurchaseAnswer::Succeed(0.1f, "t-500")});
    PremiumManager::BuyProductID("500diamonds");
    RunSeconds(0.2f);
    EXPECT_EQ(save().GetDiamonds(), 530);
    EXPECT_EQ(VelkSaveData::SecureDiamondGet(), recorded + 500);
    EXPECT_EQ(StoredDiamonds(), 530);
    EXPECT_EQ(service().Confirmed(), std::vector<std::string>{"t-500"});
}

TEST_F(PremiumCreditTest, ATransactionDeliveredAgainIsCreditedOnce) {
    StoredGame(0);
    const int recorded = VelkSaveData::SecureDiamondGet();
    StartService();
    service().ScriptPurchases({PurchaseAnswer::Succeed(0.1f, "t-twice", 2)});
    PremiumManager::BuyProductID("500diamonds");
    RunSeconds(0.2f);
    service().Deliver({"500diamonds", "t-twice"});
    EXPECT_EQ(save().GetDiamonds(), 500);

    // The next run's store still has it (its finish was lost): the save knows it.
    engine::ScriptedPurchaseService& next = InstallScriptedService();
    next.AddUnfinished({"500diamonds", "t-twice"});
    VelkSaveData::current = VelkSaveData::RetrieveSavedData();
    StartService();
    EXPECT_EQ(save().GetDiamonds(), 500);
    EXPECT_EQ(VelkSaveData::SecureDiamondGet(), recorded + 500);
    EXPECT_EQ(next.Confirmed(), std::vector<std::string>{"t-twice"});
}

TEST_F(PremiumCreditTest, APurchaseWaitingAtStartUpGoesOnceToTheFirstLiveGame) {
    VelkSaveData::current.reset();
    const int recorded = VelkSaveData::SecureDiamondGet();
    service().AddUnfinished({"1200diamonds", "t-early"});
    StartService();
    RunFrames(5);
    EXPECT_TRUE(service().Confirmed().empty()) << "kept until a game can hold it";
    service().Deliver({"1200diamonds", "t-early"});
    NewGame();
    RunFrames(2);
    EXPECT_EQ(save().GetDiamonds(), 1200);
    EXPECT_EQ(VelkSaveData::SecureDiamondGet(), recorded + 1200);
    EXPECT_EQ(StoredDiamonds(), 1200);
    EXPECT_EQ(service().Confirmed(), std::vector<std::string>{"t-early"});
}

TEST_F(PremiumCreditTest, OnMapSevenBeforeSwitchTwelveTheCreditWaitsForTheNextSave) {
    StoredGame(5);
    save().mapID = 7;
    ASSERT_FALSE(save().GetGlobalSwitch(12));
    const int recorded = VelkSaveData::SecureDiamondGet();
    StartService();
    service().ScriptPurchases({PurchaseAnswer::Succeed(0.1f, "t-big")});
    PremiumManager::BuyProductID("14000diamonds");
    RunSeconds(0.2f);
    EXPECT_EQ(save().GetDiamonds(), 14005);
    EXPECT_EQ(VelkSaveData::SecureDiamondGet(), recorded + 14000);
    EXPECT_EQ(StoredDiamonds(), 5) << "no save here";
    EXPECT_TRUE(service().Confirmed().empty());
    save().PerformDataSave();
    EXPECT_EQ(StoredDiamonds(), 14005);
    EXPECT_EQ(service().Confirmed(), std::vector<std::string>{"t-big"});
}

// A save's text is made before its write ends: a pack credited in between is not in that save, so its
// answer must not finish the pack's transaction; the next save, which holds it, does.
TEST_F(PremiumCreditTest, ACreditMadeWhileASaveIsBeingWrittenWaitsForASaveThatHoldsIt) {
    StoredGame(5);
    save().mapID = 7;
    StartService();
    service().ScriptPurchases({PurchaseAnswer::Succeed(0.1f, "t-between")});
    // The writer is kept busy, so the save below is still being written when the pack is credited.
    engine::BackgroundWrites::SetWaitEveryFrame(false);
    std::promise<void> release;
    engine::BackgroundWrites::Queue("busy",
                                    [busy = release.get_future().share()] {
                                        busy.wait();
                                        return true;
                                    },
                                    {});
    save().StartDataSave({});
    PremiumManager::BuyProductID("14000diamonds");
    RunSeconds(0.2f);
    EXPECT_EQ(save().GetDiamonds(), 14005);
    release.set_value();
    engine::BackgroundWrites::Wait();
    RunFrames(1);
    EXPECT_EQ(StoredDiamonds(), 5) << "the save written holds the game before the credit";
    EXPECT_TRUE(service().Confirmed().empty());
    save().PerformDataSave();
    EXPECT_EQ(StoredDiamonds(), 14005);
    EXPECT_EQ(service().Confirmed(), std::vector<std::string>{"t-between"});
}

// The sandbox store on disk: the game stops after the credit (not saved yet), after the save (the finish
// not written), or after the finish; each restart ends with the old diamonds plus the pack, once.
// The device's record of diamonds bought grows by the pack once as well, whatever the stop.
TEST_F(PremiumCreditTest, AStopAtAnyMomentNeitherLosesNorDoublesThePack) {
    enum class StopAfter { Credit, Save, Finish };
    for (const StopAfter stop : {StopAfter::Credit, StopAfter::Save, StopAfter::Finish}) {
        SCOPED_TRACE(static_cast<int>(stop));
        engine::DataFiles::Delete(engine::LocalPurchaseService::kUnfinishedFile);
        StoredGame(100);
        const int recorded = VelkSaveData::SecureDiamondGet();
        UseSandbox();
        if (stop == StopAfter::Credit) {
            // The one place that credits without saving at once.
            save().mapID = 7;
        }
        BuyInSandbox("500diamonds");
        EXPECT_EQ(save().GetDiamonds(), 600);
        const std::vector<engine::PurchaseEvent> unfinished = engine::LocalPurchaseService::ReadUnfinished();
        EXPECT_EQ(unfinished.size(), stop == StopAfter::Credit ? 1u : 0u);
        if (stop == StopAfter::Save) {
            // As if the finish had not reached the disk.
            const auto credited = save().creditedPurchases;
            ASSERT_EQ(credited.size(), 1u);
            engine::DataFiles::Write(engine::LocalPurchaseService::kUnfinishedFile,
                                     R"({"UNFINISHED":[{"PRODUCT":"500diamonds","TRANSACTION":")" + credited[0] +
                                         "\"}]}");
        }
        EXPECT_EQ(VelkSaveData::SecureDiamondGet(), recorded + 500);
        Restart();
        EXPECT_EQ(save().GetDiamonds(), 600);
        EXPECT_EQ(StoredDiamonds(), 600);
        EXPECT_EQ(VelkSaveData::SecureDiamondGet(), recorded + 500);
        EXPECT_TRUE(engine::LocalPurchaseService::ReadUnfinished().empty());
        Restart();
        EXPECT_EQ(save().GetDiamonds(), 600);
        EXPECT_EQ(VelkSaveData::SecureDiamondGet(), recorded + 500);
    }
}

// The sandbox's ledger lost (a new data folder, a save carried from another device) or damaged: the next
// purchase gets an id no save holds, so it is credited and recorded like the first.
TEST_F(PremiumCreditTest, APurchaseAfterTheLedgerIsLostOrDamagedIsCredited) {
    for (const char* ledger : {"", "{\"UNFINISHED\":[", "\x01garbage"}) {
        SCOPED_TRACE(ledger);
        engine::DataFiles::Delete(engine::LocalPurchaseService::kUnfinishedFile);
        StoredGame(0);
        const int recorded = VelkSaveData::SecureDiamondGet();
        UseSandbox();
        BuyInSandbox("500diamonds");
        ASSERT_EQ(save().GetDiamonds(), 500);
        if (*ledger == '\0') {
            engine::DataFiles::Delete(engine::LocalPurchaseService::kUnfinishedFile);
        } else {
            engine::DataFiles::Write(engine::LocalPurchaseService::kUnfinishedFile, ledger);
        }
        Restart();
        BuyInSandbox("500diamonds");
        EXPECT_EQ(save().GetDiamonds(), 1000);
        EXPECT_EQ(StoredDiamonds(), 1000);
        EXPECT_EQ(VelkSaveData::SecureDiamondGet(), recorded + 1000);
        ASSERT_EQ(save().creditedPurchases.size(), 2u);
        EXPECT_NE(save().creditedPurchases[0], save().creditedPurchases[1]);
    }
}

// A ledger cut off by a damaged disk still delivers the transactions it names, and is kept aside.
TEST_F(PremiumCreditTest, TheUnfinishedTransactionsOfADamagedLedgerAreDelivered) {
    StoredGame(10);
    const std::string damaged = R"({"UNFINISHED":[{"PRODUCT":"80diamonds","TRANSACTION":"sandbox-a"},)"
                                R"({"PRODUCT":"1200diamonds", "TRANSACTION" : "sandbox-b"},{"PRODUCT":"14000di)";
    engine::DataFiles::Write(engine::LocalPurchaseService::kUnfinishedFile, damaged);
    Restart();
    EXPECT_EQ(save().GetDiamonds(), 1290);
    EXPECT_EQ(StoredDiamonds(), 1290);
    EXPECT_TRUE(engine::LocalPurchaseService::ReadUnfinished().empty());
    EXPECT_EQ(engine::DataFiles::Read(engine::LocalPurchaseService::kDamagedFile).bytes, damaged);
    Restart();
    EXPECT_EQ(save().GetDiamonds(), 1290);
}

TEST_F(PremiumCreditTest, StartingTwiceKeepsOneListenerAndAFailedStartMayBeRetried) {
    service().ScriptStarts({StartAnswer::Fail(engine::InitializationFailureReason::NoProductsAvailable)},
                           StartAnswer::Hang());
    PremiumManager::Initialize();
    RunFrames(1);
    EXPECT_FALSE(PremiumManager::IsInitialized());
    PremiumManager::Initialize();
    PremiumManager::Initialize();
    EXPECT_EQ(service().StartCount(), 2) << "the second call while the retry is pending starts nothing";
}

TEST_F(PremiumCreditTest, PackSlotsShowTheStoresPriceOnceProductsAreLoaded) {
    const auto prices = [&](VelkPremium& store) {
        std::vector<std::string> texts;
        engine::Transform* row = store.premiumSlotTemplate->transform().parent();
        for (int i = 1; i <= 6; ++i) {
            texts.push_back(
                row->GetChild(i)->Find("RealPriceLabel")->gameObject().GetComponent<engine::Text>()->text());
        }
        return texts;
    };
    VelkPremium& before = OpenReadyStore();
    OpenCategory(before, 0);
    EXPECT_EQ(prices(before),
              (std::vector<std::string>{"$ 0.99", "$ 4.99", "$ 9.99", "$ 19.99", "$ 49.99", "$ 99.99"}));
    service().SetProducts({{"500diamonds", "EUR 5,49", true}, {"80diamonds", "", true}});
    StartService();
    OpenCategory(before, 0);
    EXPECT_EQ(prices(before),
              (std::vector<std::string>{"$ 0.99", "EUR 5,49", "$ 9.99", "$ 19.99", "$ 49.99", "$ 99.99"}));
}

} // namespace
