/*
 * Drives the client's account and cloud file services against a real server on loopback, from
 * registration to upload, download and sign-out. One pair of service objects plays all the
 * devices: the session lives in the current data folder, so switching the folder switches the
 * device and with it the account. Requests finish while frames run, so each test awaits a request
 * before it reads the result. The server can be stopped in the middle of a test to see what the
 * client does without a reply.
 */
#include "engine/codec/Base64.h"
#include "engine/codec/Gzip.h"
#include "engine/services/AccountSession.h"
#include "engine/services/HttpAccountService.h"
#include "engine/services/HttpCloudFileService.h"
#include "engine/services/ServiceSettings.h"
#include "engine/storage/DataFolder.h"
#include "tests/engine/net/PollUntil.h"
#include "tests/server/LocalServer.h"
#include "tests/support/HeadlessFixture.h"

#include <fstream>
#include <sstream>
#include <stdlib.h>

namespace {

using engine::ServiceError;

// mkdtemp replaces the six X's in the pattern with a unique ending and creates the folder, so the
// pattern holds the real path afterwards. On failure the path returned is empty.
std::filesystem::path MakeTempFolder(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / name).string() + "-XXXXXX";
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

// The game's client services on three devices (data folders) against one server on loopback.
class ClientServicesTest : public HeadlessFixture {
protected:
    // The base fixture comes first, as it sets up the first device's data folder. The services
    // need the address of a running server, so they are made last.
    void SetUp() override {
        HeadlessFixture::SetUp();
        serverDir_ = MakeTempFolder("velk-server-data");
        secondDevice_ = MakeTempFolder("velk-second-device");
        thirdDevice_ = MakeTempFolder("velk-third-device");
        server_ = std::make_unique<LocalServer>(serverDir_, 16 * 1024 * 1024);
        ASSERT_TRUE(server_->Started());
        accounts_ = std::make_unique<engine::HttpAccountService>(server_->Address(), "VELK1");
        cloud_ = std::make_unique<engine::HttpCloudFileService>(
            server_->Address(), std::string(engine::ServiceSettings::kDefaultCloudApiKey));
    }
    void TearDown() override {
        // The server must end before its data folder is removed below. A test may already have
        // stopped it, in which case this does nothing.
        server_.reset();
        HeadlessFixture::TearDown();
        for (const auto& folder : {serverDir_, secondDevice_, thirdDevice_}) {
            // With an error code remove_all reports a failure instead of throwing, so one folder
            // that cannot be removed does not keep the others from being cleaned up.
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }

    // Runs frames until the request is done and hands it back.
    template <class Request> std::shared_ptr<Request> Await(std::shared_ptr<Request> request) {
        // If the request does not finish in time, the test is marked as failed but goes on, and
        // the caller gets a request that is not done.
        EXPECT_TRUE(PollUntil([&] { RunFrames(1); }, [&] { return request->IsDone(); }));
        return request;
    }
    void ExpectSucceeded(const std::shared_ptr<engine::ServiceRequest>& request) {
        EXPECT_FALSE(request->HasError()) << request->Error().name << ": " << request->Error().message;
    }
    // Returns null when the request fails. The address and password given here belong to no
    // account: the session in the current data folder decides whose file comes back.
    std::shared_ptr<engine::CloudFile> Download(const std::string& name) {
        auto file = std::make_shared<engine::CloudFile>(name);
        const std::shared_ptr<engine::ServiceRequest> request = Await(cloud_->Download(file, "user", "password"));
        return request->HasError() ? nullptr : file;
    }
    // Joins the bytes of all regular files below the folder. The order of the files is not fixed,
    // so the result is only good for searching.
    static std::string ReadAll(const std::filesystem::path& folder) {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                std::ostringstream text;
                text << in.rdbuf();
                all += text.str();
            }
        }
        return all;
    }

    std::filesystem::path serverDir_;
    std::filesystem::path secondDevice_;
    std::filesystem::path thirdDevice_;
    std::unique_ptr<LocalServer> server_;
    std::unique_ptr<engine::HttpAccountService> accounts_;
    std::unique_ptr<engine::HttpCloudFileService> cloud_;
};

TEST_F(ClientServicesTest, SaveUploadedOnOneDeviceDownloadsOnAnotherAndStaysPrivate) {
    const std::string fileName = "save-mira@example.com.es3";
    std::string saveText;
    for (int i = 0; i < 20000; ++i) {
        // The changing number keeps the text from compressing to almost nothing. It goes 0, 7919,
        // 5831 and so on, since 2 * 7919 = 15838 and 15838 - 10007 = 5831, and repeats only after
        // 10007 entries.
        saveText += "{\"NAME\":\"Mira\", \"STEP\":\"" + std::to_string(i * 7919 % 10007) + "\"}";
    }
    const std::string payload = engine::Base64::Encode(engine::Gzip::Compress(saveText));
    ASSERT_GT(payload.size(), 64u * 1024u); // well beyond what a plain form field would take

    // First device: register, sign in, upload.
    const std::shared_ptr<engine::AccountRequest> registered =
        Await(accounts_->Register("mira@example.com", "secret-1"));
    ExpectSucceeded(registered);
    EXPECT_TRUE(accounts_->IsSignedIn());
    const std::shared_ptr<engine::AccountRequest> signedIn = Await(accounts_->SignIn("mira@example.com", "secret-1"));
    ExpectSucceeded(signedIn);
    // Registering has already opened a session; signing in on top of it must lead to the same
    // account, not to a new one.
    EXPECT_EQ(signedIn->AccountId(), registered->AccountId());
    EXPECT_EQ(signedIn->Email(), "mira@example.com");
    engine::CloudFile upload(fileName);
    upload.SetString("data", payload);
    ExpectSucceeded(Await(cloud_->Upload(upload, "mira@example.com", "velksky")));
    // The device keeps the session token and nothing else of the account.
    const std::string firstDevice = ReadAll(dataFolder());
    // Finding the token's key first shows that the folder read is the one in use; without that,
    // the missing password below would prove nothing.
    EXPECT_NE(firstDevice.find(engine::AccountSession::kTokenKey), std::string::npos);
    EXPECT_EQ(firstDevice.find("secret-1"), std::string::npos);

    // Second device: not signed in until it signs in; then the download brings the same bytes.
    engine::DataFolder::Set(secondDevice_);
    EXPECT_FALSE(accounts_->IsSignedIn());
    EXPECT_EQ(Await(accounts_->GetAccountInfo())->Error().code, ServiceError::NotAuthenticated);
    // The upload is refused although it names the account's address, because this device has no
    // session yet.
    EXPECT_EQ(Await(cloud_->Upload(upload, "mira@example.com", "velksky"))->Error().code,
              ServiceError::NotAuthenticated);
    // The address is matched without regard to case, and the account still reports it as
    // registered, in lower case.
    ExpectSucceeded(Await(accounts_->SignIn("MIRA@example.com", "secret-1")));
    const std::shared_ptr<engine::AccountRequest> info = Await(accounts_->GetAccountInfo());
    EXPECT_EQ(info->AccountId(), registered->AccountId());
    EXPECT_EQ(info->Email(), "mira@example.com");
    std::shared_ptr<engine::CloudFile> downloaded = Download(fileName);
    ASSERT_TRUE(downloaded);
    EXPECT_EQ(downloaded->GetString("data"), payload);

    // Third device, another account: asking for the first account's file name reaches only its own.
    engine::DataFolder::Set(thirdDevice_);
    ExpectSucceeded(Await(accounts_->Register("eve@example.com", "secret-2")));
    // The request carries the first account's file name and address, yet it is answered for the
    // session of this device, whose account has stored nothing so far.
    EXPECT_EQ(Await(cloud_->Download(std::make_shared<engine::CloudFile>(fileName), "mira@example.com", "velksky"))
                  ->Error()
                  .code,
              ServiceError::FileNotFound);
    engine::CloudFile forged(fileName);
    forged.SetString("data", "overwritten");
    ExpectSucceeded(Await(cloud_->Upload(forged, "mira@example.com", "velksky")));
    EXPECT_EQ(Download(fileName)->GetString("data"), "overwritten");

    // This device still holds the first account's session, so the download shows whether the
    // upload under the same name touched the first account's file.
    engine::DataFolder::Set(secondDevice_);
    EXPECT_EQ(Download(fileName)->GetString("data"), payload);
}

TEST_F(ClientServicesTest, FailuresCarryTheServersCodeAndName) {
    ExpectSucceeded(Await(accounts_->Register("mira@example.com", "secret-1")));
    const std::shared_ptr<engine::AccountRequest> wrong = Await(accounts_->SignIn("mira@example.com", "secret-x"));
    EXPECT_EQ(wrong->Error().code, ServiceError::InvalidEmailOrPassword);
    EXPECT_EQ(wrong->Error().name, "InvalidEmailOrPassword");
    EXPECT_EQ(Await(accounts_->Register("mira@example.com", "secret-1"))->Error().code,
              ServiceError::EmailAddressNotAvailable);
    // An unknown address answers as a wrong password does, and recovery for it looks the same as for an account.
    EXPECT_EQ(Await(accounts_->SignIn("nobody@example.com", "secret-1"))->Error().code,
              ServiceError::InvalidEmailOrPassword);
    ExpectSucceeded(Await(accounts_->SendRecoveryEmail("nobody@example.com")));
    ExpectSucceeded(Await(accounts_->SendRecoveryEmail("mira@example.com")));
    // A failed sign-in leaves the earlier session in place.
    EXPECT_TRUE(accounts_->IsSignedIn());

    // Read before the server goes away, for the message of the last check.
    const int port = server_->Port();
    server_.reset();
    const std::shared_ptr<engine::AccountRequest> unreachable = Await(accounts_->GetAccountInfo());
    EXPECT_EQ(unreachable->Error().code, ServiceError::ConnectionError);
    EXPECT_TRUE(accounts_->IsSignedIn()) << "no reply is no reason to forget the session (port " << port << ")";
}

TEST_F(ClientServicesTest, SignOutEndsTheSessionOnDeviceAndServer) {
    ExpectSucceeded(Await(accounts_->Register("mira@example.com", "secret-1")));
    // Copied now, because signing out removes it from the device.
    const std::string token = engine::AccountSession::Token();
    const std::shared_ptr<engine::ServiceRequest> signOut = accounts_->SignOut();
    // Checked before the request is awaited: the device drops its session at once and does not
    // wait for the server's reply.
    EXPECT_FALSE(accounts_->IsSignedIn());
    ExpectSucceeded(Await(signOut));

    // The old token, were it kept somewhere, no longer signs anyone in; the service forgets it.
    engine::AccountSession::Keep(token);
    // Here the server does reply, and its refusal makes the service drop the token. When no reply
    // comes at all, as in the test above, the token stays.
    EXPECT_EQ(Await(accounts_->GetAccountInfo())->Error().code, ServiceError::NotAuthenticated);
    EXPECT_FALSE(accounts_->IsSignedIn());
}

} // namespace
