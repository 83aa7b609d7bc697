#include "engine/services/ScriptedAccountService.h"
#include "engine/services/ScriptedCloudFileService.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::ServiceError;
using Answer = engine::ScriptedAccountAnswer;

class ScriptedServicesTest : public HeadlessFixture {};

TEST_F(ScriptedServicesTest, AccountAnswersComeInOrderAfterTheirLatency) {
    engine::ScriptedAccountService service;
    // The 0.5 second latency is 30 frames at 60 a second, so the operation is still open after 25
    // frames and done after 35. The second answer has no latency given and needs just a frame or
    // two.
    service.ScriptSignIns({Answer::Failure(ServiceError::InvalidEmailOrPassword, 0.5f), Answer::Success("A1")});
    const auto wrong = service.SignIn("mira@example.com", "bad");
    RunFrames(25);
    EXPECT_FALSE(wrong->IsDone());
    RunFrames(10);
    ASSERT_TRUE(wrong->IsDone());
    EXPECT_EQ(wrong->Error().code, ServiceError::InvalidEmailOrPassword);
    EXPECT_EQ(wrong->Error().name, "InvalidEmailOrPassword");
    EXPECT_FALSE(service.IsSignedIn());

    const auto right = service.SignIn("mira@example.com", "good");
    EXPECT_FALSE(right->IsDone()); // never inside the call itself
    RunFrames(2);
    EXPECT_FALSE(right->HasError());
    EXPECT_EQ(right->AccountId(), "A1");
    EXPECT_EQ(right->Email(), "mira@example.com");
    EXPECT_TRUE(service.IsSignedIn());

    // Past the script: the fallback, by default no network.
    const auto third = service.SignIn("x@example.com", "pw");
    RunFrames(2);
    EXPECT_EQ(third->Error().code, ServiceError::ConnectionError);
    // Requests are recorded in call order whatever their outcome, so the refused sign-in and the
    // one past the script are listed too.
    EXPECT_EQ(service.RequestedEmails(),
              (std::vector<std::string>{"mira@example.com", "mira@example.com", "x@example.com"}));

    EXPECT_FALSE(service.SignOut()->HasError());
    EXPECT_FALSE(service.IsSignedIn());
}

TEST_F(ScriptedServicesTest, HangingAnswerNeverCompletes) {
    engine::ScriptedAccountService service;
    service.ScriptAccountInfo({}, Answer::Hang());
    const auto info = service.GetAccountInfo();
    RunFrames(600);
    EXPECT_FALSE(info->IsDone());
}

TEST_F(ScriptedServicesTest, CloudDownloadFillsTheFileAndUploadsAreRecorded) {
    engine::ScriptedCloudFileService service;
    service.ScriptDownloads({engine::ScriptedCloudAnswer::Failure(ServiceError::FileNotFound),
                             engine::ScriptedCloudAnswer::Success({{"data", "payload"}})});
    auto file = std::make_shared<engine::CloudFile>("save-mira@example.com.es3");
    // This key is set before the download to show that a successful one replaces the whole content
    // of the file rather than merging into it.
    file->SetString("stale", "x");
    const auto missing = service.Download(file, "mira@example.com", "pw");
    RunFrames(2);
    // Compares with the plain number, which pins the numeric value of FileNotFound.
    EXPECT_EQ(missing->Error().code, 3);
    const auto found = service.Download(file, "mira@example.com", "pw");
    RunFrames(2);
    EXPECT_FALSE(found->HasError());
    EXPECT_EQ(file->GetString("data"), "payload");
    EXPECT_FALSE(file->HasKey("stale"));

    service.ScriptUploads({engine::ScriptedCloudAnswer::Success()});
    EXPECT_TRUE(service.Upload(*file, "mira@example.com", "pw") != nullptr);
    // No frame has run since Upload, so the call is recorded as it is made and not when it
    // completes.
    ASSERT_EQ(service.UploadCalls().size(), 1u);
    EXPECT_EQ(service.UploadCalls()[0].fileName, "save-mira@example.com.es3");
    // The recorded text holds the downloaded key alone, because the stale one was dropped by the
    // download.
    EXPECT_EQ(service.UploadCalls()[0].fileText, R"({"data":"payload"})");
}

} // namespace
