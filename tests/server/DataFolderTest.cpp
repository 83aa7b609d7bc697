#include "server/MailOutbox.h"
#include "server/ServerApp.h"
#include "tests/server/ServerFixture.h"

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

class DataFolderTest : public ServerFixture {
protected:
    // Registers, asks for a recovery message and uploads: every file the server makes then exists.
    void UseEverything(const std::string& email) {
        const std::string token = Register(email);
        ASSERT_EQ(Post("/account/recovery", {{"email", email}}).status, 200);
        ASSERT_EQ(Post("/cloud/upload", {{"sessionToken", token}, {"file", R"({"data":"x"})"}}).status, 200);
    }
    void ExpectPrivate() {
        EXPECT_EQ(ModeOf(dataDir()), 0700u);
        int files = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(dataDir())) {
            EXPECT_EQ(ModeOf(entry.path()), 0600u) << entry.path();
            ++files;
        }
        // The database, its WAL and shared-memory files, and the outbox.
        EXPECT_EQ(files, 4);
    }
};

TEST_F(DataFolderTest, TheFolderAndEveryFileInItArePrivateToTheOwner) {
    UseEverything("mira@example.com");
    ExpectPrivate();
}

TEST_F(DataFolderTest, FilesLeftReadableByAnOlderServerAreMadePrivate) {
    UseEverything("mira@example.com");
    StopServer();
    fs::permissions(dataDir(), fs::perms(0755));
    for (const char* name : {"velk-server.sqlite", "outbox.txt"}) {
        fs::permissions(dataDir() / name, fs::perms(0644));
    }
    RestartServer();
    UseEverything("other@example.com");
    ExpectPrivate();
}

} // namespace
