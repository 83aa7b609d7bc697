#include "engine/storage/AtomicFile.h"

#include "engine/log/LogCapture.h"
#include "tests/engine/storage/FileText.h"
#include "tests/engine/storage/TempFolder.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using engine::AtomicFile;

TEST(AtomicFileTest, ReadTellsMissingFromUnreadable) {
    TempFolder folder;
    WriteFileText(folder.path() / "present", "bytes");
    std::filesystem::create_directory(folder.path() / "folder");
    engine::LogCapture log;

    AtomicFile::Content present = AtomicFile::Read(folder.path() / "present");
    EXPECT_EQ(present.status, AtomicFile::Status::Ok);
    EXPECT_EQ(present.bytes, "bytes");
    EXPECT_EQ(AtomicFile::Read(folder.path() / "absent").status, AtomicFile::Status::Missing);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    EXPECT_EQ(AtomicFile::Read(folder.path() / "folder").status, AtomicFile::Status::Unreadable);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(AtomicFileTest, WriteReplacesWholeFileAndLeavesNoTemporary) {
    TempFolder folder;
    std::filesystem::path file = folder.path() / "data";
    std::string binary("a\0b\r\n\xff", 6);
    ASSERT_TRUE(AtomicFile::Write(file, "a much longer first content"));
    ASSERT_TRUE(AtomicFile::Write(file, binary));

    EXPECT_EQ(ReadFileText(file), binary);
    EXPECT_TRUE(AtomicFile::TemporariesOf(file).empty());
}

TEST(AtomicFileTest, FailedWriteKeepsOldContentAndRemovesTemporary) {
    TempFolder folder;
    // A non-empty folder at the target path cannot be replaced by the rename.
    std::filesystem::path target = folder.path() / "occupied";
    std::filesystem::create_directory(target);
    WriteFileText(target / "inside", "kept");
    engine::LogCapture log;

    EXPECT_FALSE(AtomicFile::Write(target, "new"));
    EXPECT_FALSE(AtomicFile::Write(folder.path() / "no-such-folder" / "file", "new"));

    EXPECT_EQ(ReadFileText(target / "inside"), "kept");
    EXPECT_TRUE(AtomicFile::TemporariesOf(target).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST(AtomicFileTest, OwnerOnlyFileHasMode0600EvenOverAWiderOldFile) {
    TempFolder folder;
    std::filesystem::path file = folder.path() / "secret";
    WriteFileText(file, "old");
    WriteFileText(folder.path() / "secret.tmp", "left by a crash");
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    std::filesystem::permissions(folder.path() / "secret.tmp", std::filesystem::perms(0666));

    ASSERT_TRUE(AtomicFile::Write(file, "new", AtomicFile::Access::OwnerOnly));

    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all, std::filesystem::perms(0600));
    EXPECT_EQ(ReadFileText(file), "new");
}

// Two writers of one file (threads here; processes sharing a folder alike) must not write into or rename
// each other's temporary file: every write succeeds and the file always holds one writer's whole content.
TEST(AtomicFileTest, ConcurrentWritersOfOneFileNeverCollide) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "shared";
    constexpr int kWrites = 40;
    const std::string contents[2] = {std::string(32 * 1024, 'a'), std::string(48 * 1024, 'b')};
    int failures[2] = {0, 0};
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 0; i < kWrites; ++i) {
                failures[w] += AtomicFile::Write(file, contents[w]) ? 0 : 1;
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }

    EXPECT_EQ(failures[0] + failures[1], 0);
    const std::string stored = ReadFileText(file);
    EXPECT_TRUE(stored == contents[0] || stored == contents[1]) << stored.size() << " bytes";
    EXPECT_TRUE(AtomicFile::TemporariesOf(file).empty());
}

// A writer killed between creating its temporary and renaming it leaves "<file>.tmp-<pid>-<n>" behind. The
// next successful write of that file removes it, and only it: temporaries of running writers, of other
// files and names that are not ours stay.
TEST(AtomicFileTest, WriteRemovesTemporariesOfKilledWritersOnly) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "save";
    const std::filesystem::path other = folder.path() / "other";
    // A real writer process, killed while its temporary is half written.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string name = file.string() + ".tmp-" + std::to_string(::getpid()) + "-0";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) {
            (void)::write(fd, "half", 4);
        }
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string dead = std::to_string(child);
    const std::string alive = std::to_string(::getpid());
    const std::filesystem::path killed = file.string() + ".tmp-" + dead + "-0";
    ASSERT_TRUE(std::filesystem::exists(killed));
    const std::vector<std::filesystem::path> kept = {
        file.string() + ".tmp-" + alive + "-999999", // a write of this process under way
        other.string() + ".tmp-" + dead + "-0",      // another file's: its own next write cleans it
        file.string() + ".tmp-" + dead,              // not a name of ours
        file.string() + ".tmp-x" + dead + "-0",
        file.string() + ".tmp--1-0",
    };
    for (const std::filesystem::path& path : kept) {
        WriteFileText(path, "kept");
    }
    std::filesystem::create_directory(file.string() + ".tmp-" + dead + "-1"); // not a file: left alone

    ASSERT_TRUE(AtomicFile::Write(file, "new"));

    EXPECT_FALSE(std::filesystem::exists(killed));
    for (const std::filesystem::path& path : kept) {
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
    EXPECT_TRUE(std::filesystem::is_directory(file.string() + ".tmp-" + dead + "-1"));
    EXPECT_EQ(ReadFileText(file), "new");
}
