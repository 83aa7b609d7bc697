// Crash safety of the save file, measured: a child process saves in a loop and is killed with SIGKILL at
// a random moment, 200 times; after every kill the stored save must read whole and be the newest save or
// the one before it. The saver writes on its main thread, or on the background writer as the autosave does.
#include "core/storage/MobileSavingUtility.h"
#include "engine/random/Random.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BackgroundWrites.h"
#include "tests/core/SaveStorageFixture.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kKills = 200;
constexpr int kSeed = 7001;

enum class Saver { MainThread, BackgroundWriter };

// Stores the text as the saver does; true when it is stored.
bool Store(Saver saver, const std::string& text) {
    if (saver == Saver::MainThread) {
        return MobileSavingUtility::PerformDataSave(text);
    }
    bool stored = false;
    engine::BackgroundWrites::Queue(
        "save file", [text] { return MobileSavingUtility::WriteSaveDataToFile(text); },
        [&stored](bool ok) { stored = ok; });
    engine::BackgroundWrites::Finish();
    return stored;
}

// Saves `save` over and over with a growing play time, reporting each stored number down `pipe`.
[[noreturn]] void SaveForever(Saver saver, VelkSaveData& save, int first, int pipe) {
    engine::Log::SetEcho(false);
    for (int n = first;; ++n) {
        save.playtimeSeconds = n;
        if (!Store(saver, save.GetStringSaveData())) {
            _exit(3);
        }
        if (write(pipe, &n, sizeof n) != sizeof n) {
            _exit(4);
        }
    }
}

} // namespace

class SaveStorageCrashTest : public SaveStorageFixture {
protected:
    void KillSaverRepeatedly(Saver saver);
};

TEST_F(SaveStorageCrashTest, AKilledSaverAlwaysLeavesTheNewestSaveOrTheOneBefore) {
    KillSaverRepeatedly(Saver::MainThread);
}

// The child's writer thread starts in the child: the parent never queues a write before it forks.
TEST_F(SaveStorageCrashTest, AKilledBackgroundWriterAlwaysLeavesTheNewestSaveOrTheOneBefore) {
    KillSaverRepeatedly(Saver::BackgroundWriter);
}

void SaveStorageCrashTest::KillSaverRepeatedly(Saver saver) {
    MarkMigrated();
    // A full party and a storage box of 24 units.
    auto save = NewGame();
    for (int i = 0; i < 30; ++i) {
        auto unit = MakeUnit(i % 2 ? "GNOB" : "LUHAVA", 10 + i % 80);
        (i < 6 ? save->playerParty.units : save->playerHatchery).push_back(unit);
    }
    ASSERT_TRUE(MobileSavingUtility::PerformDataSave(save->GetStringSaveData()));

    engine::Random::InitState(kSeed);
    int newest = 0;
    int unreported = 0;
    int midWrite = 0;
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(saver, *save, newest + 1, fds[1]);
        }
        close(fds[1]);
        // The kill comes at a random moment of the next two saves or so, once the saver is under way.
        int reported = newest;
        ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported))
            << "the saver could not save, seed " << kSeed;
        usleep(static_cast<useconds_t>(engine::Random::Range(0, 15000)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status << ", seed " << kSeed;

        for (int n = 0; read(fds[0], &n, sizeof n) == sizeof n;) {
            reported = n;
        }
        close(fds[0]);
        midWrite += !engine::AtomicFile::TemporariesOf(dataFolder() / "save-data").empty() ||
                    !engine::AtomicFile::TemporariesOf(dataFolder() / "save-data.previous").empty();
        // A killed writer leaves its temporary behind; cleared so the next round counts afresh.
        for (const char* name : {"save-data", "save-data.previous"}) {
            for (const auto& temporary : engine::AtomicFile::TemporariesOf(dataFolder() / name)) {
                std::filesystem::remove(temporary);
            }
        }

        // The next start: the stored text reads whole, as the newest save or the one before it.
        const auto text = MobileSavingUtility::RetrieveSaveDataString();
        ASSERT_TRUE(text) << "no save after kill " << round << ", seed " << kSeed;
        auto tree = VelkSaveData::ReadSaveTextTree(*text);
        ASSERT_TRUE(tree) << "a broken save after kill " << round << ", seed " << kSeed;
        ASSERT_EQ((*tree)["HATCHERY"].Count(), 24);
        const int stored = (*tree)["PLAYTIME"].AsInt();
        ASSERT_TRUE(stored == reported || stored == reported + 1)
            << "kill " << round << " read save " << stored << " after save " << reported << " was reported, seed "
            << kSeed;
        unreported += stored == reported + 1;
        newest = stored;
    }
    std::cout << "[ crash ] " << kKills << " kills, " << newest << " saves; every start read a whole save ("
              << unreported << " the save in flight, " << kKills - unreported << " the last reported one); " << midWrite
              << " kills left a temporary file behind\n";
}
