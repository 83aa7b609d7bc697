// A writer killed at any moment must leave the preferences file with either the old or the new content.
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueFile.h"
#include "engine/storage/Preferences.h"
#include "tests/engine/storage/TempFolder.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Large enough that writing the file takes a while; its tail names the generation.
std::string Payload(int generation) {
    return std::string(64 * 1024, static_cast<char>('a' + generation % 26)) + std::to_string(generation);
}

// Saves generation after generation until killed, telling the parent once the first save is done.
[[noreturn]] void WriteForever(const std::filesystem::path& folder, int readyPipe) {
    alarm(30); // never outlive a parent that failed
    engine::DataFolder::Set(folder);
    bool told = false;
    for (int generation = engine::Preferences::GetInt("generation") + 1;; ++generation) {
        engine::Preferences::SetInt("generation", generation);
        engine::Preferences::SetString("payload", Payload(generation));
        engine::Preferences::Save();
        if (!told) {
            told = ::write(readyPipe, "x", 1) == 1;
        }
    }
}

// Waits (at most a second) until the next save has begun writing its temporary file.
void AwaitWriteInProgress(const std::filesystem::path& file) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (engine::AtomicFile::TemporariesOf(file).empty() && std::chrono::steady_clock::now() < limit) {
    }
}

} // namespace

TEST(PreferencesCrashTest, FileReadsAsOldOrNewWhenTheWriterIsKilledMidWrite) {
    TempFolder folder;
    std::filesystem::path file = folder.path() / "preferences.json";
    int lastGeneration = 0;
    for (int round = 0; round < 50; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            WriteForever(folder.path(), ready[1]);
        }
        ::close(ready[1]);
        char signal = 0;
        EXPECT_EQ(::read(ready[0], &signal, 1), 1);
        ::close(ready[0]);
        // Kill while the writer's next save is under way: at once, or up to 0.5 ms into it, in uneven steps.
        for (const auto& temporary : engine::AtomicFile::TemporariesOf(file)) {
            std::filesystem::remove(temporary);
        }
        AwaitWriteInProgress(file);
        ::usleep(static_cast<useconds_t>(round * 97 % 500));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        engine::KeyValueFile stored;
        stored.Open(file);
        int generation = stored.GetInt("generation");
        SCOPED_TRACE("round " + std::to_string(round) + ", generation " + std::to_string(generation));
        EXPECT_GT(generation, lastGeneration);
        EXPECT_EQ(stored.GetString("payload"), Payload(generation));
        ASSERT_FALSE(std::filesystem::exists(folder.path() / "preferences.json.damaged"));
        lastGeneration = generation;
    }
}
