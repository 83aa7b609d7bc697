// Cloud saves end to end: two phones (data folders) and the game's server on loopback. The save stored on
// the first reaches the second through the screens a player uses, and no other account gets at it.
#include "core/cloud/StringCompressor.h"
#include "core/cloud/VelkCloudStore.h"
#include "engine/services/AccountService.h"
#include "engine/services/AccountSession.h"
#include "engine/services/CloudFileService.h"
#include "engine/services/HttpAccountService.h"
#include "engine/services/HttpCloudFileService.h"
#include "engine/services/ServiceSettings.h"
#include "tests/core/CloudScreenFixture.h"
#include "tests/server/LocalServer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace {

using engine::ServiceError;

std::filesystem::path MakeTempFolder(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / name).string() + "-XXXXXX";
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

class CloudEndToEndTest : public CloudScreenFixture {
protected:
    void SetUp() override {
        CloudScreenFixture::SetUp();
        serverDir_ = MakeTempFolder("velk-cloud-server");
        secondPhone_ = MakeTempFolder("velk-cloud-second");
        thirdPhone_ = MakeTempFolder("velk-cloud-third");
        server_ = std::make_unique<LocalServer>(serverDir_);
        ASSERT_TRUE(server_->Started());
        UseServer(*server_);
    }
    void TearDown() override {
        CloudScreenFixture::TearDown();
        server_.reset();
        for (const auto& folder : {serverDir_, secondPhone_, thirdPhone_}) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }

    // Points the game's services at `server`.
    static void UseServer(LocalServer& server) {
        const engine::ServiceSettings& settings = engine::ServiceSettings::Current();
        engine::AccountService::Install(
            std::make_unique<engine::HttpAccountService>(server.Address(), settings.titleId));
        engine::CloudFileService::Install(
            std::make_unique<engine::HttpCloudFileService>(server.Address(), settings.cloudApiKey));
    }
    // Opens the screen on a device still signed in: the dialog closes by itself, the session kept.
    void OpenSignedIn() {
        OpenScreen();
        ASSERT_TRUE(RunUntil([] { return dialog() == nullptr; })) << dialog()->_labelStatus->text();
        RunFrames(1);
        ASSERT_EQ(Label(), GameStrings::Get("android/cloud", 1));
    }
    // Taps upload or download and waits for its question.
    void AskFor(const char* button) {
        TapButtonNamed(button);
        ASSERT_TRUE(RunUntil([] { return screen()->yesNoButtons->activeSelf(); })) << Label();
    }
    static bool NoFirst() {
        return screen()->noButton->anchoredPosition().x < screen()->yesButton->anchoredPosition().x;
    }
    static std::string Column(const engine::Ref<engine::Text>& column) { return column->text(); }
    static std::optional<std::string> KeptText() { return DataFileText("save-data.replaced"); }

    // The same app on another phone: its own data folder, with the save file in use.
    static void SwitchPhone(const std::filesystem::path& folder) {
        engine::DataFolder::Set(folder);
        UseFileStore();
    }
    // Sends a store request and waits for its report; gives (success, error code, the file's data).
    std::tuple<bool, std::int64_t, std::string> Downloaded(const std::string& user) {
        std::optional<std::tuple<bool, std::int64_t, std::string>> report;
        VelkCloudStore::singleton->Download(
            user, "velksky", [&](bool success, std::int64_t code, std::shared_ptr<engine::CloudFile> file) {
                report.emplace(success, code, file->GetString("data"));
            });
        EXPECT_TRUE(RunUntil([&] { return report.has_value(); }));
        return report.value_or(std::make_tuple(false, -1, std::string()));
    }

    std::filesystem::path serverDir_;
    std::filesystem::path secondPhone_;
    std::filesystem::path thirdPhone_;
    std::unique_ptr<LocalServer> server_;
};

TEST_F(CloudEndToEndTest, ASaveUploadedOnOnePhoneReplacesTheSaveOnAnotherAndStaysWithItsAccount) {
    // First phone: register, come back, then upload the stored save.
    const std::string firstSave = StoreDeviceSave("Mira of the First Phone");
    OpenScreen();
    Register("mira@example.com", "secret-1");
    TapButtonNamed("ExitButton");
    // Still signed in: the screen goes straight to the choice.
    OpenSignedIn();
    AskFor("UploadButton");
    TapButtonNamed("YesButton");
    ASSERT_TRUE(RunUntil([] { return Label() == "YOUR DATA HAS BEEN UPLOADED!"; })) << Label();

    // Second phone, with a save of its own: sign in, download, accept.
    SwitchPhone(secondPhone_);
    StoreDeviceSave("Someone Else");
    OpenScreen();
    SignIn("mira@example.com", "secret-1");
    TapButtonNamed("DownloadButton");
    ASSERT_TRUE(RunUntil([] { return screen()->yesNoButtons->activeSelf(); })) << Label();
    // Whether it warns depends on which game was stored later, here within a second of each other.
    EXPECT_EQ(Label().rfind(GameStrings::Get("ui/cloud", 14), 0), 0u) << Label();
    TapButtonNamed("YesButton");
    EXPECT_EQ(Label(), GameStrings::Get("ui/cloud", 17) + "\n" + GameStrings::Get("ui/cloud", 33));
    EXPECT_TRUE(screen()->okButton->activeSelf());
    EXPECT_TRUE(DeviceSaveText() == firstSave) << "the second phone holds the first phone's save";
    TapButtonNamed("OKButton");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkCloud::kTitleScene);

    // Third phone, another account: whatever file name it asks for, it reaches only its own file.
    SwitchPhone(thirdPhone_);
    bool registered = false;
    UIAccountAuthenticator::AttemptAccountRegistration(
        "eve@example.com", "secret-2", [&](bool hasError, const engine::AccountRequest&) { registered = !hasError; });
    ASSERT_TRUE(RunUntil([&] { return registered; }));
    const auto [found, code, data] = Downloaded("mira@example.com");
    EXPECT_FALSE(found);
    EXPECT_EQ(code, ServiceError::FileNotFound);
    std::optional<bool> overwritten;
    VelkCloudStore::singleton->Upload("mira@example.com", "velksky", StringCompressor::CompressString("forged"),
                                      [&](bool success, std::int64_t) { overwritten = success; });
    ASSERT_TRUE(RunUntil([&] { return overwritten.has_value(); }));

    SwitchPhone(secondPhone_);
    const auto [stillFound, stillCode, stillData] = Downloaded("mira@example.com");
    ASSERT_TRUE(stillFound) << stillCode;
    EXPECT_TRUE(StringCompressor::DecompressString(stillData) == firstSave) << "the first account's file is untouched";
}

// The trip: phone C, with a game played less, replaces the cloud's copy from phone B; B then
// downloads it. Each question shows both games and warns, No first; B's newer game is kept and taken back.
TEST_F(CloudEndToEndTest, AnOlderGameOverANewerOneWarnsBothWaysAndTheReplacedGameIsKeptAndTakenBack) {
    const std::string newer = StoreDeviceSave("Mira", 219);
    OpenScreen();
    Register("mira@example.com", "secret-1");
    AskFor("UploadButton");
    EXPECT_EQ(Label(), GameStrings::Get("ui/cloud", 19)) << "a first upload warns of nothing";
    EXPECT_FALSE(NoFirst());
    TapButtonNamed("YesButton");
    ASSERT_TRUE(RunUntil([] { return Label() == "YOUR DATA HAS BEEN UPLOADED!"; })) << Label();
    EXPECT_TRUE(Usable(screen()->uploadButton) && Usable(screen()->downloadButton)) << "both offered again";
    const std::string firstPhone = engine::DataFolder::Get().string();

    // Phone C: an older game (less played) over the cloud's newer one.
    SwitchPhone(secondPhone_);
    const std::string older = StoreDeviceSave("Mira", 180);
    OpenScreen();
    SignIn("mira@example.com", "secret-1");
    AskFor("UploadButton");
    EXPECT_EQ(Label(), GameStrings::Get("ui/cloud", 19) + "\n" + GameStrings::Get("ui/cloud", 28));
    EXPECT_TRUE(NoFirst());
    EXPECT_NE(Column(screen()->deviceColumn).find("0:03:00"), std::string::npos) << Column(screen()->deviceColumn);
    EXPECT_NE(Column(screen()->otherColumn).find("0:03:39"), std::string::npos) << Column(screen()->otherColumn);
    EXPECT_EQ(Column(screen()->otherColumn).rfind(GameStrings::Get("ui/cloud", 22), 0), 0u);
    TapButtonNamed("YesButton"); // the player read the warning and goes ahead
    ASSERT_TRUE(RunUntil([] { return Label() == "YOUR DATA HAS BEEN UPLOADED!"; })) << Label();

    // Phone B, still signed in: straight to the choice. The older cloud game is refused first, then taken.
    engine::DataFolder::Set(firstPhone);
    const std::string session = engine::AccountSession::Token();
    OpenSignedIn();
    EXPECT_EQ(engine::AccountSession::Token(), session) << "the session is reused";
    AskFor("DownloadButton");
    EXPECT_EQ(Label(), GameStrings::Get("ui/cloud", 14) + "\n" + GameStrings::Get("ui/cloud", 27));
    EXPECT_TRUE(NoFirst());
    EXPECT_NE(Column(screen()->deviceColumn).find("0:03:39"), std::string::npos);
    EXPECT_NE(Column(screen()->otherColumn).find("0:03:00"), std::string::npos);
    TapButtonNamed("NoButton");
    EXPECT_TRUE(DeviceSaveText() == newer) << "No keeps the newer game";
    EXPECT_FALSE(KeptText().has_value());

    OpenSignedIn();
    AskFor("DownloadButton");
    TapButtonNamed("YesButton");
    EXPECT_EQ(Label(), GameStrings::Get("ui/cloud", 17) + "\n" + GameStrings::Get("ui/cloud", 33));
    EXPECT_TRUE(DeviceSaveText() == older);
    EXPECT_TRUE(KeptText() == newer) << "the replaced game is kept";
    EXPECT_TRUE(Usable(screen()->uploadButton) && Usable(screen()->downloadButton)) << "both offered again";
    // Saves of play rotate the current and previous copies; the kept game stays.
    for (int save = 0; save < 3; ++save) {
        ASSERT_TRUE(VelkSaveData::RetrieveSavedData()->PerformDataSave().stored);
    }
    EXPECT_TRUE(KeptText() == newer);

    // The next visit offers it back, once; taking it back keeps the game it replaces in turn.
    const std::string played = DeviceSaveText().value_or("");
    OpenScreen();
    ASSERT_TRUE(RunUntil([] { return dialog() == nullptr; }));
    RunFrames(1);
    ASSERT_TRUE(screen()->yesNoButtons->activeSelf());
    EXPECT_EQ(Label(), GameStrings::Get("ui/cloud", 29));
    EXPECT_EQ(Column(screen()->otherColumn).rfind(GameStrings::Get("ui/cloud", 31), 0), 0u);
    EXPECT_NE(Column(screen()->otherColumn).find("0:03:39"), std::string::npos);
    TapButtonNamed("YesButton");
    EXPECT_EQ(Label(), GameStrings::Get("ui/cloud", 30));
    EXPECT_EQ(VelkSaveData::RetrieveSavedData()->playtimeSeconds, 219);
    EXPECT_TRUE(KeptText() == played);
    EXPECT_TRUE(Usable(screen()->uploadButton) && Usable(screen()->downloadButton));
    OpenSignedIn();
    EXPECT_FALSE(screen()->yesNoButtons->activeSelf()) << "offered once";
}

TEST_F(CloudEndToEndTest, ASessionPushedOutByTheAccountsLimitIsToldOnTheCloudScreen) {
    StoreDeviceSave("Mira");
    OpenScreen();
    Register("mira@example.com", "secret-1");
    const std::string firstPhone = engine::DataFolder::Get().string();
    // Five sign-ins elsewhere: the account keeps five sessions, so the first phone's goes.
    SwitchPhone(secondPhone_);
    for (int signIn = 0; signIn < 5; ++signIn) {
        bool done = false;
        UIAccountAuthenticator::AttemptAccountAuthentication(
            "mira@example.com", "secret-1", [&](bool hasError, const engine::AccountRequest&) { done = !hasError; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }
    engine::DataFolder::Set(firstPhone);
    OpenScreen();
    ASSERT_TRUE(RunUntil([] { return dialog()->status() == UIAccountAuthenticator::Status::ShowingLoginError; }));
    EXPECT_EQ(dialog()->_labelStatus->text(), GameStrings::Get("android/cloud", 16));
    EXPECT_TRUE(dialog()->_buttonStatusDismiss->gameObject().activeInHierarchy());
    Tap(dialog()->_buttonStatusDismiss.get());
    EXPECT_EQ(dialog()->status(), UIAccountAuthenticator::Status::ShowingLoginPage);
}

// A wrong password keeps the e-mail, an empty field is named, and the server's back-off is told as a wait
// in the player's language.
TEST_F(CloudEndToEndTest, AFailedSignInKeepsTheEmailNamesAnEmptyFieldAndTellsTheWait) {
    server::ServerOptions options = LocalServer::TestOptions(serverDir_ / "limited");
    options.attempts.freeFailuresPerAccount = 1;
    options.attempts.firstBackOff = std::chrono::minutes(5);
    LocalServer limited(options);
    ASSERT_TRUE(limited.Started());
    UseServer(limited);
    engine::Preferences::SetInt(UIAccountAuthenticator::kAuthenticatedOnceKey, 1);
    GameStrings::SetupLanguage("GERMAN");
    OpenScreen();
    ASSERT_TRUE(RunUntil([] { return dialog()->status() == UIAccountAuthenticator::Status::ShowingLoginPage; }));

    Tap(dialog()->_buttonLoginLogin.get());
    EXPECT_EQ(dialog()->_labelStatus->text(), "Bitte gib deine E-Mail-Adresse ein.");
    Tap(dialog()->_buttonStatusDismiss.get());
    Type(dialog()->_fieldLoginEmail, "mira@example.com");
    Tap(dialog()->_buttonLoginLogin.get());
    EXPECT_EQ(dialog()->_labelStatus->text(), "Bitte gib dein Passwort ein.");
    Tap(dialog()->_buttonStatusDismiss.get());
    EXPECT_EQ(dialog()->_fieldLoginEmail->text(), "mira@example.com");

    const std::string wait = "Zu viele Versuche. Bitte warte 5 Minuten und versuche es dann erneut.";
    for (const std::string expected : {"Failed to login: wrong e-mail address or password!",
                                       "Failed to login: wrong e-mail address or password!", wait.c_str()}) {
        Type(dialog()->_fieldLoginPassword, "wrong");
        Tap(dialog()->_buttonLoginLogin.get());
        ASSERT_TRUE(
            RunUntil([] { return dialog()->status() == UIAccountAuthenticator::Status::ShowingLoginError; }));
        EXPECT_EQ(dialog()->_labelStatus->text(), expected);
        Tap(dialog()->_buttonStatusDismiss.get());
        EXPECT_EQ(dialog()->_fieldLoginEmail->text(), "mira@example.com") << "the e-mail stays";
        EXPECT_EQ(dialog()->_fieldLoginPassword->text(), "");
    }
    GameStrings::SetupLanguage("ENGLISH");
}

} // namespace
