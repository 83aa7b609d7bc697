// The cloud store against the scripted cloud file storage: one report per request, from its frame step.
#include "core/cloud/VelkCloudStore.h"
#include "engine/services/CloudFileService.h"
#include "engine/services/ScriptedCloudFileService.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>

namespace {

using Answer = engine::ScriptedCloudAnswer;
using engine::ServiceError;
using Status = VelkCloudStore::STATUS;

// Puts one store on an otherwise empty scene, with a scripted service behind it. Tests start
// requests, run frames and look at what the callbacks gathered in reports_.
class CloudStoreTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        auto cloud = std::make_unique<engine::ScriptedCloudFileService>();
        // The pointer is taken before the move below, which leaves the local unique_ptr empty.
        cloud_ = cloud.get();
        // Ownership goes to CloudFileService; cloud_ stays usable only while this service is
        // installed.
        engine::CloudFileService::Install(std::move(cloud));
        store_ = engine::GameObject::Create("Store")->AddComponent<VelkCloudStore>();
        // The first test expects the store to be the singleton already, which this frame gives it
        // the chance to become.
        RunFrames(1);
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        // The installed service is shared by the whole program, so it is taken out for the next
        // test. The scene goes first, and with it the store that uses the service.
        engine::CloudFileService::Install(nullptr);
    }

    // What one callback was given. An upload leaves data empty, and a download without a file
    // records a marker, so that it cannot be mistaken for empty data.
    struct Report {
        bool success;
        std::int64_t errorCode;
        std::string data;
    };

    engine::ScriptedCloudFileService* cloud_ = nullptr;
    VelkCloudStore* store_ = nullptr;
    std::vector<Report> reports_;
};

// The reports pile up over three requests, so the expected size grows from 1 to 3 and a repeated
// report would break the next count.
TEST_F(CloudStoreTest, EachRequestIsReportedOnceFromALaterFrame) {
    ASSERT_EQ(VelkCloudStore::singleton.get(), store_);
    // The answer takes 0.1 seconds, long enough to be still open after two frames and finished
    // after ten more.
    cloud_->ScriptUploads({Answer::Success({}, 0.1f)});
    cloud_->ScriptDownloads({Answer::Failure(ServiceError::FileNotFound), Answer::Success({{"data", "payload"}})});
    auto upload = [this](bool success, std::int64_t code) { reports_.push_back({success, code, ""}); };
    auto download = [this](bool success, std::int64_t code, std::shared_ptr<engine::CloudFile> file) {
        reports_.push_back({success, code, file ? file->GetString("data") : "<no file>"});
    };

    store_->Upload("mira@example.com", "velksky", "payload", upload);
    // The status changes within the call itself, before a frame has run.
    EXPECT_EQ(store_->status, Status::UPLOADING);
    RunFrames(2);
    EXPECT_TRUE(reports_.empty()) << "still in flight";
    RunFrames(10);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_TRUE(reports_[0].success);
    EXPECT_EQ(store_->status, Status::IDLE);
    ASSERT_EQ(cloud_->UploadCalls().size(), 1u);
    EXPECT_EQ(cloud_->UploadCalls()[0].fileName, "save-mira@example.com.es3");
    // The payload travels as the "data" entry of a small JSON file, the same entry that a download
    // reads back.
    EXPECT_EQ(cloud_->UploadCalls()[0].fileText, R"({"data":"payload"})");

    store_->Download("nobody@example.com", "velksky", download);
    RunFrames(5);
    ASSERT_EQ(reports_.size(), 2u);
    EXPECT_FALSE(reports_[1].success);
    EXPECT_EQ(reports_[1].errorCode, ServiceError::FileNotFound);
    // An error is not final: the next download starts from this status and brings the store back
    // to IDLE.
    EXPECT_EQ(store_->status, Status::ERROR);

    store_->Download("mira@example.com", "velksky", download);
    RunFrames(5);
    ASSERT_EQ(reports_.size(), 3u);
    EXPECT_TRUE(reports_[2].success);
    EXPECT_EQ(reports_[2].data, "payload");
    EXPECT_EQ(store_->status, Status::IDLE);
    EXPECT_EQ(store_->lastDownloadedFile->Name(), "save-mira@example.com.es3");
}

// The second store is created after the first has become the singleton, and it must neither take
// that place nor react to the requests.
TEST_F(CloudStoreTest, ACallbackMayStartTheNextRequestAndASecondStoreStaysInert) {
    auto* second = engine::GameObject::Create("Second")->AddComponent<VelkCloudStore>();
    RunFrames(1);
    EXPECT_EQ(VelkCloudStore::singleton.get(), store_);

    // The first answer goes to the outer request and the second to the one started from its
    // callback.
    cloud_->ScriptDownloads({Answer::Failure(ServiceError::ConnectionError), Answer::Success({{"data", "again"}})});
    std::vector<std::string> seen;
    store_->Download("mira@example.com", "velksky",
                     [&](bool success, std::int64_t, std::shared_ptr<engine::CloudFile>) {
                         seen.push_back(success ? "first ok" : "first failed");
                         // This request starts while the first one is still being reported. The
                         // store must be finished with the first by then, or the new request would
                         // be lost. The callbacks capture by reference, which holds because the
                         // frames below run before seen goes out of scope.
                         store_->Download("mira@example.com", "velksky",
                                          [&](bool retried, std::int64_t, std::shared_ptr<engine::CloudFile> file) {
                                              // The file is read only on success; a failed retry
                                              // must not touch it.
                                              seen.push_back(retried ? file->GetString("data") : "retry failed");
                                          });
                     });
    RunFrames(10);
    EXPECT_EQ(seen, (std::vector<std::string>{"first failed", "again"}));
    EXPECT_EQ(second->status, Status::IDLE);
}

} // namespace
