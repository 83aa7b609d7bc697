/*
 * Drives the shared RemoteConfig behaviour with scripted answers and checks the origin each fetch
 * reports: Remote for a fresh document, Cached when an earlier one is held, Default when there is
 * none. The fixture installs a service whose completion handler appends to origins_, and FetchOnce
 * runs frames until that log grows by one. StartRun replaces the service within a test to imitate
 * a restart, while the files in the data folder stay. The remaining tests cover refused documents,
 * a damaged cache and the timing of completion.
 */
#include "engine/services/RemoteConfig.h"

#include "engine/log/LogCapture.h"
#include "engine/services/RemoteConfigCache.h"
#include "engine/services/ScriptedRemoteConfig.h"
#include "engine/storage/DataFiles.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Origin = engine::RemoteConfig::Origin;
using Answer = engine::ScriptedAnswer;
using Outcome = engine::ScriptedAnswer::Outcome;

const Answer kFresh{Outcome::Succeed, R"({"level": 30, "bonus": 0.5, "on": false, "name": "fresh"})", 0.2f};
const Answer kUnreachable{Outcome::Fail, "", 0.2f};
const Answer kNoReply{Outcome::Hang, "", 0.0f};

// A scripted service with a completion log, installed as the process's service for one test.
class RemoteConfigTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        service_ = &StartRun();
    }
    void TearDown() override {
        // Uninstalls the service before the base fixture is torn down, since its handler points
        // back into this test object.
        engine::RemoteConfig::Install(nullptr);
        HeadlessFixture::TearDown();
    }

    // A new service, as a new run of the game on the same device would make.
    engine::ScriptedRemoteConfig& StartRun() {
        auto service = std::make_unique<engine::ScriptedRemoteConfig>();
        service->SetFetchCompletedHandler([this](Origin origin) { origins_.push_back(origin); });
        // The reference is taken before the move, because Install receives the ownership and the
        // local pointer is null afterwards.
        engine::ScriptedRemoteConfig& raw = *service;
        engine::RemoteConfig::Install(std::move(service));
        // Cleared after the replacement, so the log holds reports from the new run alone. This
        // method leaves service_ unchanged; a test must assign it before it calls FetchOnce for
        // the new run.
        origins_.clear();
        return raw;
    }
    // Issues one fetch and runs the frames until it completes.
    Origin FetchOnce() {
        const std::size_t before = origins_.size();
        service_->Fetch(engine::Json::MakeObject(), engine::Json::MakeObject());
        // The limit is 1800 frames, 30 seconds at 60 frames a second, so a fetch that never
        // completes fails the test instead of hanging it.
        for (int frame = 0; frame < 60 * 30 && origins_.size() == before; ++frame) {
            RunFrames(1);
        }
        EXPECT_EQ(origins_.size(), before + 1) << "the fetch never completed";
        // Guards against calling back() on an empty log, because the failed expectation above does
        // not stop the method.
        return origins_.empty() ? Origin::Default : origins_.back();
    }

    engine::ScriptedRemoteConfig* service_ = nullptr;
    std::vector<Origin> origins_;
};

} // namespace

TEST_F(RemoteConfigTest, OriginsFollowWhatTheDeviceAndTheServerHold) {
    // The two failures before the fresh document give Default and the same two after it give
    // Cached, so the origin depends on what is held and not on how the fetch failed. The
    // unanswered fetches complete through the service's own time-out.
    service_->ScriptFetches({kUnreachable, kNoReply, kFresh, kUnreachable, kNoReply});
    EXPECT_EQ(FetchOnce(), Origin::Default);
    EXPECT_EQ(FetchOnce(), Origin::Default);
    EXPECT_EQ(service_->GetInt("level", 1), 1);
    EXPECT_EQ(FetchOnce(), Origin::Remote);
    EXPECT_EQ(service_->GetInt("level", 1), 30);
    EXPECT_EQ(FetchOnce(), Origin::Cached);
    EXPECT_EQ(FetchOnce(), Origin::Cached);
    EXPECT_EQ(service_->GetString("name", ""), "fresh");
}

TEST_F(RemoteConfigTest, NextRunAnswersFromTheDeviceCacheBeforeAnyFetch) {
    service_->ScriptFetches({kFresh});
    ASSERT_EQ(FetchOnce(), Origin::Remote);
    EXPECT_TRUE(engine::DataFiles::Exists(engine::RemoteConfigCache::kFileName));

    // The new service has fetched nothing, so these values can come only from the file the first
    // run left.
    engine::ScriptedRemoteConfig& nextRun = StartRun();
    EXPECT_EQ(nextRun.GetInt("level", 1), 30);
    EXPECT_EQ(nextRun.GetFloat("bonus", 0.2f), 0.5f);
    EXPECT_FALSE(nextRun.GetBool("on", true));
    EXPECT_TRUE(nextRun.HasKey("name"));
    service_ = &nextRun;
    EXPECT_EQ(FetchOnce(), Origin::Cached);
}

TEST_F(RemoteConfigTest, RefusedDocumentKeepsTheConfigurationHeld) {
    // Both bad answers arrive as successful fetches: one is cut off before its closing brace, the
    // other is valid JSON but a list. Each is refused when read, so the origin is Cached and level
    // stays 30.
    service_->ScriptFetches({kFresh, {Outcome::Succeed, "{\"level\": 5", 0.0f}, {Outcome::Succeed, "[1, 2]", 0.0f}});
    ASSERT_EQ(FetchOnce(), Origin::Remote);
    engine::LogCapture log;
    EXPECT_EQ(FetchOnce(), Origin::Cached);
    EXPECT_EQ(FetchOnce(), Origin::Cached);
    EXPECT_TRUE(log.Contains("[RemoteConfig] The fetched configuration was refused"));
    EXPECT_EQ(service_->GetInt("level", 1), 30);

    engine::ScriptedRemoteConfig& nextRun = StartRun();
    EXPECT_EQ(nextRun.GetInt("level", 1), 30) << "a refused document must not replace the device cache";
}

TEST_F(RemoteConfigTest, DamagedCacheIsIgnoredWithALogLine) {
    // The service was already installed by SetUp, so this test relies on the cache file being read
    // no earlier than the first lookup. A read at construction would miss both the damaged file
    // and the log capture.
    ASSERT_TRUE(engine::DataFiles::Write(engine::RemoteConfigCache::kFileName, "{\"level\": "));
    engine::LogCapture log;
    EXPECT_EQ(service_->GetInt("level", 1), 1);
    EXPECT_TRUE(log.Contains("[RemoteConfig] The cached configuration is damaged"));
    EXPECT_EQ(FetchOnce(), Origin::Default);
}

TEST_F(RemoteConfigTest, UnansweredFetchCompletesAtItsTimeOut) {
    service_->SetFetchTimeout(2.0f);
    service_->ScriptFetches({kNoReply});
    service_->Fetch(engine::Json::MakeObject(), engine::Json::MakeObject());
    // Two seconds are 120 frames at 60 a second: 119 frames stop just short of the time-out and
    // two more pass it.
    RunFrames(119);
    EXPECT_TRUE(origins_.empty());
    RunFrames(2);
    EXPECT_EQ(origins_, std::vector<Origin>{Origin::Default});
}

TEST_F(RemoteConfigTest, CompletionComesOnALaterFrameEvenWhenTheAnswerIsReady) {
    // An empty object is still a valid configuration, hence Remote. The log is checked before any
    // frame runs, so a handler called from inside Fetch would fail the test.
    service_->ScriptFetches({{Outcome::Succeed, "{}", 0.0f}});
    service_->Fetch(engine::Json::MakeObject(), engine::Json::MakeObject());
    EXPECT_TRUE(origins_.empty());
    RunFrames(2);
    EXPECT_EQ(origins_, std::vector<Origin>{Origin::Remote});
}

TEST_F(RemoteConfigTest, FetchOfAReplacedServiceNeverReports) {
    service_->ScriptFetches({kFresh});
    service_->Fetch(engine::Json::MakeObject(), engine::Json::MakeObject());
    service_ = &StartRun();
    // Sixty frames are well past the scripted delay. Both services report into the same origins_,
    // so a late completion of the replaced one would show up here.
    RunFrames(60);
    EXPECT_TRUE(origins_.empty());
}
