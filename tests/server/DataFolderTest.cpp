/*
 * Checks what the server keeps in its data folder: the permission bits, the password change from
 * the command line and the remote configuration file. The tests fill the folder through HTTP
 * requests to the fixture's server, then look at it directly on disk. Where the program itself is
 * under test, the fixture's server is stopped first and the program runs through a shell on the
 * same folder, so exit code and printed text can be checked. A restart then shows what the server
 * makes of the changed files.
 */
#include "server/MailOutbox.h"
#include "server/RemoteConfigRoutes.h"
#include "server/ServerApp.h"
#include "tests/server/ServerFixture.h"

#include <cstdio>
#include <fstream>
#include <httplib.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Runs a shell command line; its exit code (-1 when it did not exit) and everything it printed.
std::pair<int, std::string> RunCommand(const std::string& command) {
    FILE* program = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    // Reads to the end of the stream before pclose, so a program that prints more than a pipe
    // holds can still finish.
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, program)) > 0;) {
        output.append(buffer, count);
    }
    const int status = ::pclose(program);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    // The mask drops the file type bits and keeps permissions, setuid, setgid and sticky. A failed
    // stat gives 0, which matches neither 0700 nor 0600, so a missing file fails the check.
    return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

class DataFolderTest : public ServerFixture {
protected:
    // Registers, asks for a recovery message and uploads: every file the server makes then exists.
    void UseEverything(const std::string& email) {
        // A failed ASSERT leaves this helper alone, and the calling test goes on.
        const std::string token = Register(email);
        ASSERT_EQ(Post("/account/recovery", {{"email", email}}).status, 200);
        ASSERT_EQ(Post("/cloud/upload", {{"sessionToken", token}, {"file", R"({"data":"x"})"}}).status, 200);
    }
    void ExpectPrivate() {
        EXPECT_EQ(ModeOf(dataDir()), 0700u);
        int files = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(dataDir())) {
            EXPECT_EQ(ModeOf(entry.path()), 0600u) << entry.path();
            // The count guards against a loop that passes because files are absent: 3 + 3 + 1 = 7.
            ++files;
        }
        // The database and the relays' file, each with its WAL and shared-memory files, and the outbox.
        EXPECT_EQ(files, 7);
    }
};

TEST_F(DataFolderTest, TheFolderAndEveryFileInItArePrivateToTheOwner) {
    UseEverything("mira@example.com");
    ExpectPrivate();
}

TEST_F(DataFolderTest, FilesLeftReadableByAnOlderServerAreMadePrivate) {
    UseEverything("mira@example.com");
    StopServer();
    // Undoes the private modes while no server runs, so the second start meets an existing folder
    // and existing files with wide modes.
    fs::permissions(dataDir(), fs::perms(0755));
    for (const char* name : {"velk-server.sqlite", "outbox.txt"}) {
        fs::permissions(dataDir() / name, fs::perms(0644));
    }
    RestartServer();
    // A second address, because the first is already registered in the kept database.
    UseEverything("other@example.com");
    ExpectPrivate();
}

TEST_F(DataFolderTest, SettingAPasswordNeedsAFolderThatHoldsADatabase) {
    Register("mira@example.com");
    StopServer();
    // Runs the program's password change with "new-secret" typed in; its exit code and what it printed.
    const auto setPassword = [](const fs::path& folder) {
        // The shell reports the exit code of the pipeline's last command, here the program and not
        // echo. Error output is merged in, since popen captures standard output alone.
        return RunCommand("echo new-secret | '" VELK_SERVER_PROGRAM "' --data-dir '" + folder.string() +
                          "' --password-iterations 1000 --set-password mira@example.com 2>&1");
    };
    const fs::path mistyped = dataDir() / "velk-server-dta";
    const fs::path empty = dataDir() / "empty";
    fs::create_directory(empty);
    for (const fs::path& folder : {mistyped, empty}) {
        const auto [code, output] = setPassword(folder);
        EXPECT_NE(code, 0) << folder;
        EXPECT_NE(output.find("no server database in " + folder.string()), std::string::npos) << output;
        // The mistyped folder must not be created, and the empty one must still be there, with no
        // database made in it.
        EXPECT_EQ(fs::exists(folder), folder == empty);
        EXPECT_TRUE(fs::is_empty(dataDir() / "empty"));
    }
    // The same command on the real folder succeeds, so the refusals above come from the folder and
    // not from the arguments.
    const auto [code, output] = setPassword(dataDir());
    EXPECT_EQ(code, 0) << output;
    RestartServer();
    EXPECT_EQ(Post("/account/login", {{"email", "mira@example.com"}, {"password", "new-secret"}}).status, 200);
}

TEST_F(DataFolderTest, TheRemoteConfigurationIsTheDataFoldersFileOrTheBuiltInOne) {
    const auto fetch = [this] {
        httplib::Client client("127.0.0.1", Port());
        // A failed request gives an empty string, which differs from both expected documents.
        const httplib::Result result = client.Get("/config/remote?env=release");
        return result ? result->body : std::string();
    };
    EXPECT_EQ(fetch(), std::string(server::RemoteConfigRoutes::kDocument));
    const std::string document = R"({"android-show-online-button": false, "system-exp-multipliers": "1,1,1,1"})";
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // before the server starts.
    std::ofstream(dataDir() / "remote-config.json") << document;
    RestartServer();
    EXPECT_EQ(fetch(), document);
    // A damaged document stops the program's start with a message that names the file.
    StopServer();
    // A document cut off in the middle, valid JSON that is an array, and an empty file.
    for (const std::string damaged : {R"({"android-show-online-button": tru)", "[1, 2]", ""}) {
        std::ofstream(dataDir() / "remote-config.json", std::ios::trunc) << damaged;
        // RunCommand returns when the program has ended, so a program that accepted the document
        // would keep the test waiting.
        const auto [code, output] =
            RunCommand("'" VELK_SERVER_PROGRAM "' --data-dir '" + dataDir().string() + "' --port 0 2>&1");
        EXPECT_NE(code, 0) << damaged;
        EXPECT_NE(output.find("remote-config.json is not one JSON object"), std::string::npos) << output;
    }
}

} // namespace
