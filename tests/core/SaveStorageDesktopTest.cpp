// The desktop edition's store: the generic file and the generic preference, the newest copy by its stamp.
#include "core/storage/PCSaveStorage.h"
#include "tests/core/SaveStorageFixture.h"

#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Plants save texts directly in the desktop edition's two stores, the generic file and the generic
// preference, and checks which copy PCSaveStorage finds, skips, deletes or reports. StampedText
// builds the texts, and the two Write helpers store them without going through the saving code, so
// a test can set up an old, empty or damaged copy. Results are read from the returned record, from
// the shared Inventory and from the log lines the fixture collects. The last test goes through
// VelkSaveData instead, to cover the save that follows an unreadable copy.
class SaveStorageDesktopTest : public SaveStorageFixture {
protected:
    void SetUp() override {
        // The base set-up makes the phone edition's world, so the switch to desktop has to come
        // after it.
        SaveStorageFixture::SetUp();
        edition.Select(true);
        VelkSaveData::android = false;
    }

    // A save text stamped `timestamp` whose potion amount is `potions`.
    static std::string StampedText(int timestamp, int potions) {
        auto save = NewGame();
        // The amount goes into the shared Inventory, not into the record, so each call also leaves
        // `potions` behind there for whatever runs next.
        Inventory::Get("POTION")->setAmount(potions);
        save->timestamp = timestamp;
        return save->GetStringSaveData();
    }

    void WriteGenericFile(const std::string& text) const {
        std::ofstream(dataFolder() / "zarnling-save-generic.dat", std::ios::binary) << text;
    }

    // Makes deleting `file` fail: a folder without write access, or (for a user that ignores access rights)
    // the file's immutable flag. False when neither works here.
    static bool MakeUndeletable(const std::filesystem::path& file) {
        // Deleting a file needs write access to its folder, not to the file itself, so it is the
        // folder that loses it.
        std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        // A user such as root passes this check in spite of the missing permission; only then is
        // the flag tried.
        if (access(file.parent_path().c_str(), W_OK) != 0) {
            return true;
        }
        return SetImmutable(file, true);
    }
    static void MakeDeletable(const std::filesystem::path& file) {
        // Both means are undone without asking which one was used.
        SetImmutable(file, false);
        std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
    static bool SetImmutable(const std::filesystem::path& file, bool on) {
        const int fd = open(file.c_str(), O_RDONLY);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        // The flags are written back only if they were read: after a failed read `flags` would
        // hold at most this one bit, and the file's other flags would be lost.
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }

    static void WriteGenericPrefs(const std::string& text) {
        engine::Preferences::SetString("SAVE-DATA-GENERIC", text);
        engine::Preferences::Save();
    }
};

TEST_F(SaveStorageDesktopTest, TheNewestCopyWinsADamagedOneIsSkippedAndItsItemsAreTheOnesLeft) {
    struct Case {
        const char* name;
        int fileStamp;
        int prefsStamp;
        bool fileDamaged;
        const char* source;
        int potions;
    };
    // The file carries 7 potions and the preference 2, so the amount left tells whose items were
    // loaded. With stamps 300 and 200 the file wins and 7 must remain; cut in half, the same file
    // drops out and the older preference gives 2.
    const Case cases[] = {
        {"a tie keeps the file", 100, 100, false, "LOCAL GENERIC FILE", 7},
        {"newer preferences", 100, 200, false, "LOCAL GENERIC PREFS", 2},
        {"newer file, preferences read last", 300, 200, false, "LOCAL GENERIC FILE", 7},
        {"damaged newer file", 300, 200, true, "LOCAL GENERIC PREFS", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fileText = StampedText(c.fileStamp, 7);
        WriteGenericFile(c.fileDamaged ? fileText.substr(0, fileText.size() / 2) : fileText);
        // Building this text last leaves 2 potions in the Inventory, so a 7 further down can only
        // come from reading the file's copy back.
        WriteGenericPrefs(StampedText(c.prefsStamp, 2));
        logLines_.clear();
        const auto best = PCSaveStorage::RetrieveMostRecentData();
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->source, c.source);
        EXPECT_EQ(Inventory::amount("POTION"), c.potions);
        EXPECT_TRUE(Logged("[PCSaveStorage] - Recent data found, with source: " + std::string(c.source) +
                           " with timestamp: " + std::to_string(best->timestamp)));
    }
}

TEST_F(SaveStorageDesktopTest, NoCopyOrNoDesktopSwitchFindsNothing) {
    EXPECT_EQ(PCSaveStorage::RetrieveMostRecentData(), nullptr);
    EXPECT_TRUE(Logged("[PCSaveStorage] - Not recent data found."));

    WriteGenericFile(StampedText(100, 1));
    WriteGenericPrefs("");
    EXPECT_FALSE(PCSaveStorage::CheckPrefsGenericData());
    edition.Select(false);
    // The file written above still holds a whole save; turning the desktop switch off is enough to
    // hide it.
    EXPECT_FALSE(PCSaveStorage::CheckLocalGenericData());
    EXPECT_EQ(PCSaveStorage::RetrieveMostRecentData(), nullptr);
    EXPECT_EQ(PCSaveStorage::GetLocalGenericDataPath(), dataFolder().string() + "/zarnling-save-generic.dat");
}

TEST_F(SaveStorageDesktopTest, DeletingRemovesEveryCopyAndFlushesThePreferences) {
    WriteGenericFile(StampedText(100, 1));
    WriteGenericPrefs(StampedText(200, 1));
    PCSaveStorage::DeleteAllData();
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "zarnling-save-generic.dat"));
    // Looks at the file on disk, so a deletion made only in memory would fail here.
    EXPECT_EQ(FileText("preferences.json").find("SAVE-DATA-GENERIC"), std::string::npos);
    EXPECT_TRUE(Logged("[PCSaveStorage] - Deleted local generic file: "));
    EXPECT_TRUE(Logged("[PCSaveStorage] - Deleted generic prefs: SAVE-DATA-GENERIC"));
    EXPECT_EQ(PCSaveStorage::RetrieveMostRecentData(), nullptr);
}

// The store platform's probes need its player id (this build has none) or its cloud (none is available).
TEST_F(SaveStorageDesktopTest, TheStorePlatformsProbesFindNothingWithoutItsPlayerId) {
    WriteGenericFile(StampedText(100, 1));
    // Both of these are newer than the generic file, 900 against 100, so the last check would see
    // 900 if either were picked up.
    std::ofstream(dataFolder() / "zarnling-save-.dat", std::ios::binary) << StampedText(900, 1);
    std::ofstream(dataFolder() / "zarnling-save.dat", std::ios::binary) << StampedText(900, 1);
    EXPECT_EQ(PCSaveStorage::GetSteamPlayerID(), std::nullopt);
    EXPECT_EQ(PCSaveStorage::GetLocalSteamDataPath(), std::nullopt);
    EXPECT_EQ(PCSaveStorage::GetPrefsSteamDataPath(), std::nullopt);
    EXPECT_EQ(PCSaveStorage::GetSteamCloudDataPath(), "zarnling-save.dat");
    EXPECT_FALSE(PCSaveStorage::CheckLocalSteamData());
    EXPECT_FALSE(PCSaveStorage::CheckSteamCloudData());
    EXPECT_EQ(PCSaveStorage::RetrieveDataFromLocalSteamFile(), nullptr);
    EXPECT_EQ(PCSaveStorage::RetrieveDataFromSteamCloud(), nullptr);
    PCSaveStorage::DeleteSteamCloudData();
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "zarnling-save.dat"));
    EXPECT_EQ(PCSaveStorage::RetrieveMostRecentData()->timestamp, 100);
}

// A copy that cannot be deleted would come back at the next start: that is a failure, not a missing file.
TEST_F(SaveStorageDesktopTest, ACopyThatCannotBeDeletedIsReportedAsAFailure) {
    WriteGenericFile(StampedText(100, 1));
    const std::filesystem::path file = dataFolder() / "zarnling-save-generic.dat";
    if (!MakeUndeletable(file)) {
        GTEST_SKIP() << "this machine lets every file be deleted";
    }
    PCSaveStorage::DeleteAllData();
    // Undone right after the attempt; the checks below need only the log lines.
    MakeDeletable(file);
    EXPECT_TRUE(Logged("[PCSaveStorage] - Could not delete local generic file: " + file.string()));
    EXPECT_FALSE(Logged("Did not find local generic file"));
    EXPECT_FALSE(Logged("Deleted local generic file"));
}

TEST_F(SaveStorageDesktopTest, AnUnreadableGenericFileIsReportedAndKeptAsideByTheNextSave) {
    WriteGenericFile("{\"PLAYER_NAME\":");
    // The text breaks off after its first key and there is no previous copy to fall back to, so
    // the newest save is unreadable and no save counts as existing.
    EXPECT_TRUE(VelkSaveData::NewestSaveUnreadable());
    EXPECT_FALSE(VelkSaveData::CheckSaveDataExists());
    ASSERT_TRUE(NewGame()->PerformDataSave().stored);
    EXPECT_FALSE(VelkSaveData::NewestSaveUnreadable());
    EXPECT_EQ(FileText("zarnling-save-generic.dat.damaged"), "{\"PLAYER_NAME\":");
    EXPECT_TRUE(VelkSaveData::CheckSaveDataExists());
}
