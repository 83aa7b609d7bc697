// Saving and the stored game on the phone editions: where the text goes, the previous copy that a damaged
// newest copy falls back to, the saved notice, the time stamp and the purchase queue.
#include "core/storage/MobileSavingUtility.h"
#include "core/storage/SaveSlot.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/ProtectedStore.h"
#include "engine/ui/Text.h"
#include "services/text/GameStrings.h"
#include "tests/core/SaveStorageFixture.h"
#include "tests/support/FailingFileWrites.h"

#include <filesystem>

namespace {

enum class Store { File, Protected, Preferences };

struct StoreCase {
    const char* name;
    bool android;
    bool migrated;
    bool newPath;
    Store expected;
};

} // namespace

class SaveStorageTest : public SaveStorageFixture {
protected:
    bool Holds(Store store) const {
        switch (store) {
        case Store::File:
            return std::filesystem::exists(dataFolder() / "save-data");
        case Store::Protected:
            return engine::ProtectedStore::HasKey("SAVE-DATA");
        case Store::Preferences:
            return engine::Preferences::HasKey("SAVE-DATA");
        }
        return false;
    }

    static std::string StoredName() {
        const auto save = VelkSaveData::RetrieveSavedData();
        return save ? save->playerName : "<none>";
    }

    static bool SaveNamed(const std::string& name) {
        auto save = NewGame();
        save->playerName = name;
        return save->PerformDataSave().stored;
    }
};

TEST_F(SaveStorageTest, TheStoreFollowsTheAndroidFlagTheMigrationMarkAndTheStoragePath) {
    const StoreCase cases[] = {
        {"android, migrated", true, true, true, Store::File},
        {"android, not migrated", true, false, true, Store::Protected},
        {"no android flag", false, true, true, Store::Preferences},
        {"legacy path, android", true, true, false, Store::Protected},
        {"legacy path, no android flag", false, true, false, Store::Preferences},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        VelkSaveData::android = c.android;
        VelkSaveData::USE_NEW_SAVING_UTILITY = c.newPath;
        if (c.migrated) {
            MarkMigrated();
        }
        EXPECT_FALSE(VelkSaveData::CheckSaveDataExists());
        EXPECT_EQ(VelkSaveData::RetrieveSavedData(), nullptr);

        ASSERT_TRUE(SaveNamed("KEPT"));
        for (Store store : {Store::File, Store::Protected, Store::Preferences}) {
            EXPECT_EQ(Holds(store), store == c.expected) << static_cast<int>(store);
        }
        EXPECT_TRUE(VelkSaveData::CheckSaveDataExists());
        EXPECT_EQ(StoredName(), "KEPT");

        // A second save keeps the first as the previous copy; deleting removes both and every item amount.
        ASSERT_TRUE(SaveNamed("NEWER"));
        EXPECT_EQ(StoredName(), "NEWER");
        Inventory::Get("POTION")->setAmount(3);
        VelkSaveData::DeleteSaveData();
        EXPECT_EQ(Inventory::amount("POTION"), 0);
        EXPECT_FALSE(VelkSaveData::CheckSaveDataExists());
        EXPECT_EQ(VelkSaveData::RetrieveSavedData(), nullptr);
        EXPECT_FALSE(Holds(c.expected));

        engine::Preferences::DeleteAll();
        engine::Preferences::Save();
        engine::ProtectedStore::DeleteAll();
        engine::ProtectedStore::Save();
    }
}

TEST_F(SaveStorageTest, ADamagedNewestCopyFallsBackToThePreviousGoodOne) {
    const auto damageFile = [this](const std::string& bytes) {
        std::ofstream(dataFolder() / "save-data", std::ios::binary | std::ios::trunc) << bytes;
    };
    const auto damageKey = [](const std::string& bytes) {
        engine::ProtectedStore::SetString("SAVE-DATA", bytes);
        engine::ProtectedStore::Save();
    };
    struct DamageCase {
        const char* name;
        bool migrated;
        std::function<void(const std::string&)> damage;
    };
    const DamageCase cases[] = {{"file", true, damageFile}, {"protected store", false, damageKey}};
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.migrated) {
            MarkMigrated();
        }
        ASSERT_TRUE(SaveNamed("FIRST"));
        ASSERT_TRUE(SaveNamed("SECOND"));
        for (const std::string& damaged : {std::string("{\"PLAYER_NAME\":\"SEC"), std::string()}) {
            c.damage(damaged);
            logLines_.clear();
            EXPECT_TRUE(VelkSaveData::CheckSaveDataExists());
            EXPECT_EQ(StoredName(), "FIRST");
            EXPECT_TRUE(Logged("read the previous copy"));
        }
        // A save over a damaged copy keeps the good previous copy rather than the damaged one.
        ASSERT_TRUE(SaveNamed("THIRD"));
        c.damage("not a save");
        EXPECT_EQ(StoredName(), "FIRST");

        VelkSaveData::DeleteSaveData();
        engine::Preferences::DeleteAll();
        engine::Preferences::Save();
    }
}

// A newest copy damaged in any way is reported and read past, and it is never lost: the next save moves it
// aside byte for byte, keeping the latest three; so does deleting the game.
TEST_F(SaveStorageTest, AnUnreadableNewestCopyIsMovedAsideByTheNextSaveNeverReplaced) {
    MarkMigrated();
    const auto bytesOf = [this](const std::string& name) { return FileText(name); };
    ASSERT_TRUE(SaveNamed("FIRST"));
    ASSERT_TRUE(SaveNamed("SECOND"));
    const std::string good = bytesOf("save-data");
    std::string flipped = good;
    flipped.front() ^= 0x01;
    std::string badName = good;
    badName.replace(badName.find("SECOND"), 6, "SEC\xFFND");
    const std::pair<const char*, std::string> damages[] = {
        {"a byte flipped", flipped},
        {"cut short", good.substr(0, good.size() / 2)},
        {"zeros", std::string(good.size(), '\0')},
        {"a name that is not UTF-8", badName},
        {"JSON that is not an object", "[ \"PLAYER_NAME\" ]"},
        {"nested too deep", std::string(300, '[') + std::string(300, ']')},
        // JSON objects that hold no game: without a name, a party and a map they are not the player's game.
        {"an empty object", "{}"},
        {"only a map and a position", R"({"MAP_ID":"1","PLAYER_X":"3","PLAYER_Y":"4"})"},
        {"no party", R"({"PLAYER_NAME":"STUB","MAP_ID":"1"})"},
        {"a party that is no list", R"({"PLAYER_NAME":"STUB","MAP_ID":"1","PARTY":"none"})"},
        {"no map", R"({"PLAYER_NAME":"STUB","PARTY":[]})"},
    };
    std::vector<std::string> asideInOrder;
    for (const auto& [name, bytes] : damages) {
        SCOPED_TRACE(name);
        std::ofstream(dataFolder() / "save-data", std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_TRUE(VelkSaveData::NewestSaveUnreadable());
        EXPECT_TRUE(VelkSaveData::CheckSaveDataExists());
        EXPECT_EQ(StoredName(), "FIRST");

        ASSERT_TRUE(SaveNamed("LATER"));
        asideInOrder.insert(asideInOrder.begin(), bytes);
        EXPECT_FALSE(VelkSaveData::NewestSaveUnreadable());
        EXPECT_EQ(StoredName(), "LATER");
        EXPECT_TRUE(Logged("kept as save-data.damaged"));
        const std::size_t kept = std::min<std::size_t>(asideInOrder.size(), SaveSlot::kKeptDamagedCopies);
        for (std::size_t n = 1; n <= kept; ++n) {
            EXPECT_EQ(bytesOf(SaveSlot::File().DamagedName(static_cast<int>(n))), asideInOrder[n - 1]) << n;
        }
        EXPECT_FALSE(
            std::filesystem::exists(dataFolder() / SaveSlot::File().DamagedName(SaveSlot::kKeptDamagedCopies + 1)));
    }

    // When it cannot be moved aside (a folder in the way), the save fails and the damaged copy stays.
    std::ofstream(dataFolder() / "save-data", std::ios::binary | std::ios::trunc) << "damaged";
    std::filesystem::remove(dataFolder() / "save-data.damaged");
    std::filesystem::create_directory(dataFolder() / "save-data.damaged");
    EXPECT_FALSE(SaveNamed("REFUSED"));
    EXPECT_TRUE(Logged("could not be moved aside; it is not replaced"));
    EXPECT_EQ(bytesOf("save-data"), "damaged");
    std::filesystem::remove(dataFolder() / "save-data.damaged");

    // Deleting the game removes the copies that read and moves the unreadable one aside.
    VelkSaveData::DeleteSaveData();
    EXPECT_FALSE(VelkSaveData::CheckSaveDataExists());
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "save-data"));
    EXPECT_EQ(bytesOf("save-data.damaged"), "damaged");

    // The key stores keep theirs aside in the same way.
    engine::Preferences::DeleteKey("android_migration_done");
    ASSERT_TRUE(SaveNamed("KEYED"));
    engine::ProtectedStore::SetString("SAVE-DATA", "{\"PLAYER_NAME\":\"SEC");
    EXPECT_TRUE(VelkSaveData::NewestSaveUnreadable());
    ASSERT_TRUE(SaveNamed("KEYED AGAIN"));
    EXPECT_EQ(engine::ProtectedStore::GetString("SAVE-DATA.damaged"), "{\"PLAYER_NAME\":\"SEC");
}

TEST_F(SaveStorageTest, NoCopyThatReadsMeansNoSave) {
    MarkMigrated();
    std::ofstream(dataFolder() / "save-data") << "garbage";
    std::ofstream(dataFolder() / "save-data.previous") << "";
    EXPECT_FALSE(VelkSaveData::CheckSaveDataExists());
    EXPECT_FALSE(MobileSavingUtility::CheckSaveDataExists());
    EXPECT_EQ(VelkSaveData::RetrieveSavedData(), nullptr);
    // The file is there, and deleting it still works.
    EXPECT_TRUE(MobileSavingUtility::DoesWrittenSaveDataFileExist());
    EXPECT_TRUE(MobileSavingUtility::DeleteWrittenSaveDataFile());
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "save-data.previous"));
}

TEST_F(SaveStorageTest, ASaveStoresThePreviousStampThenStampsTheRecordAndShowsTheNotice) {
    MarkMigrated();
    VelkSaveData::blockNextAutosave = true;
    auto save = NewGame();
    ASSERT_TRUE(save->PerformDataSave().stored);
    EXPECT_FALSE(VelkSaveData::blockNextAutosave);
    EXPECT_EQ(VelkSaveData::RetrieveSavedData()->timestamp, 0);
    const int firstStamp = save->timestamp;
    EXPECT_GT(firstStamp, 1700000000);
    ASSERT_TRUE(save->PerformDataSave().stored);
    EXPECT_EQ(VelkSaveData::RetrieveSavedData()->timestamp, firstStamp);
    EXPECT_TRUE(Logged("[MobileSavingUtility] Written save data of length ("));
    EXPECT_TRUE(Logged("ms at path: " + (dataFolder() / "save-data").string()));

    // The notice stands at its place for two seconds, then it is gone.
    RunFrames(1);
    engine::GameObject* notice = engine::GameObject::Find("GameSavedContainer");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetComponent<GameSavedContainer>()->box->localPosition().x, 590.0f);
    EXPECT_EQ(notice->transform().localScale(), engine::Vector3::One());
    EXPECT_TRUE(notice->GetComponent<GameSavedContainer>()->saved);
    RunFrames(125);
    EXPECT_EQ(engine::GameObject::Find("GameSavedContainer"), nullptr);
}

TEST_F(SaveStorageTest, QueuedPurchasesAreRecordedOnSaveAndShortEntriesDropped) {
    MarkMigrated();
    auto save = NewGame();
    save->scheduledPremiumZarnlingStrings = {"GNOB,12,300", "ABC", "LUHAVA,5,90"};
    ASSERT_TRUE(save->PerformDataSave().stored);
    EXPECT_TRUE(save->scheduledPremiumZarnlingStrings.empty());
    const std::string record = VelkSaveData::SecureGetPremiumZarnling();
    EXPECT_NE(record.find("GNOB,12,300"), std::string::npos);
    EXPECT_NE(record.find("LUHAVA,5,90"), std::string::npos);
    EXPECT_EQ(record.find("ABC"), std::string::npos);
}

// The desktop edition keeps its game in the generic file of the data folder (with the copy before it), and
// reads it back by the newest-copy rule after a restart.
TEST_F(SaveStorageTest, TheDesktopEditionKeepsItsGameAcrossARestart) {
    edition.Select(true);
    VelkSaveData::android = false;
    VelkSaveData::blockNextAutosave = true;
    auto save = NewGame();
    save->playerName = "DESKTOP";
    save->ReceiveUnit(MakeUnit("GNOB", 14));
    save->coins = 4321;
    Inventory::Get("POTION")->setAmount(3);
    save->scheduledPremiumZarnlingStrings = {"GNOB,12,300"};
    const VelkSaveData::SaveResult result = save->PerformDataSave();
    EXPECT_TRUE(result.stored);
    EXPECT_TRUE(result.first) << "the desktop menu reads the first flag as its success";
    EXPECT_FALSE(VelkSaveData::blockNextAutosave);
    EXPECT_TRUE(save->scheduledPremiumZarnlingStrings.empty());
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "zarnling-save-generic.dat"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "save-data"));
    save->coins = 5000;
    ASSERT_TRUE(save->PerformDataSave().stored);
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "zarnling-save-generic.dat.previous"));
    RunFrames(1);
    EXPECT_NE(engine::GameObject::Find("GameSavedContainer"), nullptr);

    // A restart: nothing of the running game is left but what was stored.
    save.reset();
    Inventory::Clear();
    engine::DataFolder::Set(dataFolder() / "elsewhere");
    engine::DataFolder::Set(dataFolder());
    ASSERT_TRUE(VelkSaveData::CheckSaveDataExists());
    const auto read = VelkSaveData::RetrieveSavedData();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->playerName, "DESKTOP");
    EXPECT_EQ(read->coins, 5000);
    EXPECT_EQ(read->source, "LOCAL GENERIC FILE");
    ASSERT_EQ(read->playerParty.units.size(), 1u);
    EXPECT_EQ(read->playerParty.units[0]->name, "GNOB");
    EXPECT_EQ(Inventory::amount("POTION"), 3);

    // Deleting the game leaves nothing for the next start.
    VelkSaveData::DeleteSaveData();
    EXPECT_FALSE(VelkSaveData::CheckSaveDataExists());
    EXPECT_EQ(VelkSaveData::RetrieveSavedData(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "zarnling-save-generic.dat.previous"));
}

// A store that fails, on a full disk or with a folder where a copy must go, is logged, reported and shown as
// not saved, the purchases are still recorded and the earlier game is what stays.
TEST_F(SaveStorageTest, AFailedStoreIsLoggedReportedAndShownAsNotSaved) {
    GameStrings::SetupLanguage("ENGLISH");
    MarkMigrated();
    struct Failure {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> undo;
    };
    std::unique_ptr<engine::test::FailingFileWrites> diskFull;
    const std::filesystem::path inTheWay = dataFolder() / "save-data.previous";
    const Failure failures[] = {
        {"disk full", [&diskFull] { diskFull = std::make_unique<engine::test::FailingFileWrites>(); },
         [&diskFull] { diskFull.reset(); }},
        {"a folder in the way",
         [&inTheWay] {
             std::filesystem::remove(inTheWay);
             std::filesystem::create_directory(inTheWay);
         },
         [&inTheWay] { std::filesystem::remove(inTheWay); }},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        ASSERT_TRUE(SaveNamed("EARLIER"));
        RunFrames(130);
        auto save = NewGame();
        save->playerName = "LATER";
        save->scheduledPremiumZarnlingStrings = {"GNOB,12,300"};
        logLines_.clear();
        failure.prepare();
        EXPECT_FALSE(save->PerformDataSave().stored);
        failure.undo();
        EXPECT_TRUE(Logged("Could not keep the previous save copy")); // the first write that fails
        RunFrames(1);
        engine::GameObject* notice = engine::GameObject::Find("GameSavedContainer");
        ASSERT_NE(notice, nullptr);
        const GameSavedContainer* container = notice->GetComponent<GameSavedContainer>();
        EXPECT_FALSE(container->saved);
        ASSERT_TRUE(container->label);
        EXPECT_TRUE(container->label->gameObject().activeInHierarchy());
        EXPECT_EQ(container->label->text(), "NOT SAVED");
        EXPECT_NE(VelkSaveData::SecureGetPremiumZarnling().find("GNOB,12,300"), std::string::npos);
        EXPECT_EQ(StoredName(), "EARLIER");
        RunFrames(130);
        EXPECT_EQ(engine::GameObject::Find("GameSavedContainer"), nullptr);
    }
}
