// Cloud saves end to end: two phones (data folders) and the game's server on loopback. The save stored on
// the first reaches the second through the screens a player uses, and no other account gets at it.
#include "core/cloud/StringCompressor.h"
#include "core/cloud/VelkCloudStore.h"
#include "engine/services/AccountService.h"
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
        const engine::ServiceSettings& settings = engine::ServiceSettings::Current();
        engine::AccountService::Install(
            std::make_unique<engine::HttpAccountService>(server_->Address(), settings.titleId));
        engine::CloudFileService::Install(
            std::make_unique<engine::HttpCloudFileService>(server_->Address(), settings.cloudApiKey));
    }
    void TearDown() override {
        CloudScreenFixture::TearDown();
        engine::AccountService::Install(nullptr);
        engine::CloudFileService::Install(nullptr);
        server_.reset();
        for (const auto& folder : {serverDir_, secondPhone_, thirdPhone_}) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }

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
    // First phone: register, come back and sign in, then upload the stored save.
    const std::string firstSave = StoreDeviceSave("Mira of the First Phone");
    OpenScreen();
    Register("mira@example.com", "secret-1");
    TapButtonNamed("ExitButton");
    OpenScreen();
    SignIn("mira@example.com", "secret-1");
    TapButtonNamed("UploadButton");
    TapButtonNamed("YesButton");
    ASSERT_TRUE(RunUntil([] { return Label() == "YOUR DATA HAS BEEN UPLOADED!"; })) << Label();

    // Second phone, with a save of its own: sign in, download, accept.
    SwitchPhone(secondPhone_);
    StoreDeviceSave("Someone Else");
    OpenScreen();
    SignIn("mira@example.com", "secret-1");
    TapButtonNamed("DownloadButton");
    ASSERT_TRUE(RunUntil([] { return screen()->yesNoButtons->activeSelf(); })) << Label();
    EXPECT_EQ(Label(), GameStrings::Get("ui/cloud", 14));
    TapButtonNamed("YesButton");
    EXPECT_EQ(Label(), GameStrings::Get("ui/cloud", 17));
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

} // namespace
