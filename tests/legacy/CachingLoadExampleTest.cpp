// The cached-download sample on the headless engine against a loopback server: what it logs frame by frame
// while its routine runs, and how a failed load ends.
#include "legacy/devscenes/CachingLoadExample.h"

#include "engine/codec/Digest.h"
#include "engine/codec/NumberText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/net/DownloadCache.h"
#include "engine/routine/Routines.h"
#include "tests/engine/net/DripFedServer.h"
#include "tests/engine/net/PollUntil.h"
#include "tests/support/HeadlessFixture.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using engine::Digest;
using engine::DownloadCache;
using testing::MatchesRegex;

namespace {

struct Heard {
    int frame;
    engine::LogLevel level;
    std::string text;
};

class CachingLoadExampleTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        listener_ = engine::Log::AddListener([this](const engine::LogLine& line) {
            // Only the sample's own lines: the cache and the transfer pool add theirs with a prefix.
            if (line.text.rfind('[', 0) != 0) {
                heard_.push_back({frame(), line.level, line.text});
            }
        });
        engine::Time::SetTargetFrameRate(-1);
        CachingLoadExample::Register();
        LoadScene(CachingLoadExample::kScene);
        RunFrames(1);
        sample_ = engine::GameObject::Find("CachingLoadExample")->GetComponent<CachingLoadExample>();
    }
    void TearDown() override {
        engine::Log::RemoveListener(listener_);
        HeadlessFixture::TearDown();
    }
    void StartSample(const std::string& url, const std::string& sha256) {
        sample_->BundleURL = url;
        sample_->version = 2;
        sample_->BundleSHA256 = sha256;
        engine::Routines::Start(*sample_, sample_->DownloadAndCache());
    }
    // Runs frames until the sample logs a line starting with `start`.
    bool RunUntilHeard(const std::string& start) {
        return PollUntil([&] { RunFrames(1); },
                         [&] { return !heard_.empty() && heard_.back().text.rfind(start, 0) == 0; });
    }

    // 1.5 MB, so the cache holds one whole megabyte afterwards.
    DripFedServer server_{std::string(3 * 512 * 1024, 'v'), 4};
    CachingLoadExample* sample_ = nullptr;
    std::vector<Heard> heard_;
    int listener_ = 0;
};

TEST_F(CachingLoadExampleTest, SampleEmptiesTheCacheAndLogsProgressEveryFrameUntilTheFileIsKept) {
    ASSERT_TRUE(server_.Started());
    ASSERT_NE(sample_, nullptr);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    // Nothing starts the routine by itself.
    RunFrames(10);
    EXPECT_TRUE(heard_.empty());

    // A file left in the cache (2 MB) is gone before the first figures.
    ASSERT_TRUE(DownloadCache::IsReady());
    std::ofstream(DownloadCache::Folder() / "left-over") << std::string(2 * 1024 * 1024, 'x');
    StartSample(server_.Url("/drip"), Digest::Sha256Hex(server_.Body()));
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_THAT(heard_[0].text, MatchesRegex("BEFORE FREE: [0-9]+GB USING 0MB"));
    // The server holds each quarter of the body until let go, so the progress rests on each quarter.
    const std::vector<std::pair<int, std::string>> steps = {
        {1, "Downloading 0.25"}, {2, "Downloading 0.5"}, {3, "Downloading 0.75"}, {4, "AFTER FREE: "}};
    for (const auto& [pieces, awaited] : steps) {
        server_.Release(pieces);
        ASSERT_TRUE(RunUntilHeard(awaited)) << awaited;
    }
    EXPECT_THAT(heard_.back().text, MatchesRegex("AFTER FREE: [0-9]+GB USING 1MB"));
    EXPECT_EQ(DownloadCache::UsedBytes(), server_.Body().size());
    EXPECT_EQ(sample_->download, nullptr);

    // One progress line every frame from the first frame after the load to the last, rising to 1.
    const std::vector<Heard> progress(heard_.begin() + 1, heard_.end() - 1);
    ASSERT_GE(progress.size(), 4u);
    float last = 0.0f;
    for (std::size_t n = 0; n < progress.size(); ++n) {
        ASSERT_EQ(progress[n].text.rfind("Downloading ", 0), 0u) << progress[n].text;
        float value = -1.0f;
        ASSERT_TRUE(engine::NumberText::ParseFloat(progress[n].text.substr(12), value)) << progress[n].text;
        EXPECT_GE(value, last) << progress[n].text;
        last = value;
        EXPECT_EQ(progress[n].frame, progress[0].frame + static_cast<int>(n));
    }
    EXPECT_EQ(progress.front().text, "Downloading 0");
    EXPECT_EQ(progress.back().text, "Downloading 1");
    EXPECT_EQ(progress.back().frame, heard_.back().frame);
    const std::size_t lines = heard_.size();
    RunFrames(10);
    EXPECT_EQ(heard_.size(), lines);

    // A second run empties the cache first, so the file is fetched again.
    heard_.clear();
    StartSample(server_.Url("/file"), Digest::Sha256Hex(server_.Body()));
    EXPECT_THAT(heard_[0].text, MatchesRegex("BEFORE FREE: [0-9]+GB USING 0MB"));
    ASSERT_TRUE(RunUntilHeard("AFTER FREE: "));
    EXPECT_EQ(server_.FileRequests(), 1);
}

// A file where the cache folder belongs keeps the cache from being ready: the sample waits, frame by
// frame, without loading, and goes on once the folder can be made.
TEST_F(CachingLoadExampleTest, SampleWaitsForTheCacheBeforeLoading) {
    ASSERT_TRUE(server_.Started());
    std::ofstream(DownloadCache::Folder()) << "in the way";
    StartSample(server_.Url("/file"), Digest::Sha256Hex(server_.Body()));
    RunFrames(30);
    EXPECT_EQ(sample_->download, nullptr);
    EXPECT_EQ(server_.FileRequests(), 0);
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_THAT(heard_[0].text, MatchesRegex("BEFORE FREE: [0-9]+GB USING 0MB"));

    std::filesystem::remove(DownloadCache::Folder());
    ASSERT_TRUE(RunUntilHeard("AFTER FREE: "));
    EXPECT_EQ(server_.FileRequests(), 1);
}

// A failed load ends the routine with one error line: no figures after it, and the progress lines stop
// with the dropped download. Nothing is left in the cache.
TEST_F(CachingLoadExampleTest, FailedLoadLogsItsErrorAndStopsTheProgressLines) {
    ASSERT_TRUE(server_.Started());
    for (const FailingLoad& c : FailingLoads(server_)) {
        SCOPED_TRACE(c.url);
        heard_.clear();
        StartSample(c.url, c.sha256);
        ASSERT_TRUE(RunUntilHeard("WWW download had an error:"));
        const Heard& error = heard_.back();
        EXPECT_EQ(error.level, engine::LogLevel::Error);
        EXPECT_THAT(error.text, testing::StartsWith("WWW download had an error:"));
        EXPECT_THAT(error.text, testing::HasSubstr(c.error));
        EXPECT_EQ(sample_->download, nullptr);
        const std::size_t lines = heard_.size();
        RunFrames(10);
        EXPECT_EQ(heard_.size(), lines);
        EXPECT_EQ(DownloadCache::UsedBytes(), 0u);
    }
}

} // namespace
