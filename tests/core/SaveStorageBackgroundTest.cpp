// Saves whose file write runs on the background writer, on real files: a burst ends with its last save on disk,
// a reader right after a queued save reads that save, quitting waits for it, and the icon tells the answer
// only once the write has finished.
#include "core/storage/MobileSavingUtility.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/BackgroundWrites.h"
#include "tests/core/SaveStorageFixture.h"
#include "tests/support/FailingFileWrites.h"

#include <chrono>
#include <future>
#include <thread>

namespace {

// Keeps the background writer busy until released, so that the saves queued meanwhile are still pending.
class HeldWriter {
public:
    HeldWriter() {
        engine::BackgroundWrites::Queue("held",
                                        [released = released_] {
                                            released.wait();
                                            return true;
                                        },
                                        {});
    }
    ~HeldWriter() { Release(); }
    HeldWriter(const HeldWriter&) = delete;
    HeldWriter& operator=(const HeldWriter&) = delete;

    void Release() {
        if (!released) {
            released = true;
            promise_.set_value();
        }
    }
    // Releases it from another thread a little later, while this one is blocked waiting for the writer.
    std::thread ReleaseSoon() {
        return std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            Release();
        });
    }

private:
    std::promise<void> promise_;
    std::shared_future<void> released_ = promise_.get_future().share();
    bool released = false;
};

} // namespace

class SaveStorageBackgroundTest : public SaveStorageFixture {
protected:
    void SetUp() override {
        SaveStorageFixture::SetUp();
        MarkMigrated();
    }

    static std::string StoredName(const std::string& file) {
        const auto tree = VelkSaveData::ReadSaveTextTree(ReadWhole(engine::DataFolder::Get() / file));
        return tree ? (*tree)["PLAYER_NAME"].Value() : "<none>";
    }

    static std::shared_ptr<VelkSaveData> Named(const std::string& name) {
        auto save = NewGame();
        save->playerName = name;
        return save;
    }
};

TEST_F(SaveStorageBackgroundTest, ABurstOfSavesEndsWithTheLastOnDiskAndAnswersEachInOrder) {
    ASSERT_TRUE(Named("FIRST")->PerformDataSave().stored);
    std::vector<std::string> answered;
    {
        HeldWriter held;
        for (const char* name : {"B1", "B2", "B3", "B4", "B5"}) {
            Named(name)->StartDataSave([&answered, name](VelkSaveData::SaveResult result) {
                EXPECT_TRUE(result.stored) << name;
                answered.emplace_back(name);
            });
        }
        EXPECT_EQ(StoredName("save-data"), "FIRST") << "nothing of the burst is written while the writer is busy";
    }
    engine::BackgroundWrites::Finish();
    EXPECT_EQ(answered, (std::vector<std::string>{"B1", "B2", "B3", "B4", "B5"}));
    EXPECT_EQ(StoredName("save-data"), "B5");
    // The saves that waited together were written once, as the newest of them: no older one came after it.
    EXPECT_EQ(StoredName("save-data.previous"), "FIRST");
    RunFrames(1);
    EXPECT_NE(engine::GameObject::Find("GameSavedContainer"), nullptr);
}

TEST_F(SaveStorageBackgroundTest, AReaderRightAfterAQueuedSaveReadsThatSave) {
    struct Reader {
        const char* name;
        std::function<std::string()> read;
    };
    const Reader readers[] = {
        {"the title's continue",
         [] {
             const auto save = VelkSaveData::RetrieveSavedData();
             return save ? save->playerName : "NONE";
         }},
        {"the title's check", [] { return std::string(VelkSaveData::CheckSaveDataExists() ? "SAVED" : "NONE"); }},
        {"the file's own check",
         [] { return std::string(MobileSavingUtility::DoesWrittenSaveDataFileExist() ? "SAVED" : "NONE"); }},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        ASSERT_TRUE(MobileSavingUtility::DeleteSaveData());
        HeldWriter held;
        Named("SAVED")->StartDataSave({});
        std::thread release = held.ReleaseSoon();
        EXPECT_EQ(reader.read(), "SAVED");
        release.join();
    }
}

TEST_F(SaveStorageBackgroundTest, QuittingWaitsForTheQueuedSave) {
    ASSERT_TRUE(Named("EARLIER")->PerformDataSave().stored);
    HeldWriter held;
    Named("LAST")->StartDataSave({});
    std::thread release = held.ReleaseSoon();
    engine::Application::Shutdown();
    // Read past the storage classes, which would wait for the writer themselves.
    EXPECT_EQ(StoredName("save-data"), "LAST");
    release.join();
}

// The icon says what the store answered, so it shows once the write has finished, whichever way it went.
TEST_F(SaveStorageBackgroundTest, TheIconWaitsForTheWritesAnswer) {
    engine::BackgroundWrites::SetWaitEveryFrame(false);
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "a failing store" : "a store that works");
        RunFrames(130);
        std::optional<engine::test::FailingFileWrites> diskFull;
        if (fails) {
            diskFull.emplace();
        }
        std::optional<VelkSaveData::SaveResult> answer;
        {
            HeldWriter held;
            Named("QUEUED")->StartDataSave([&answer](VelkSaveData::SaveResult result) { answer = result; });
            RunFrames(3);
            EXPECT_EQ(engine::GameObject::Find("GameSavedContainer"), nullptr) << "no answer yet, no icon";
            EXPECT_FALSE(answer);
        }
        engine::BackgroundWrites::Wait();
        diskFull.reset();
        RunFrames(1);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->stored, !fails);
        const engine::GameObject* notice = engine::GameObject::Find("GameSavedContainer");
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->GetComponent<GameSavedContainer>()->saved, !fails);
    }
}
