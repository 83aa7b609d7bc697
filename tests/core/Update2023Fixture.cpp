/*
 * Puts a scripted remote-configuration service in place for each test and gives the tests ways to
 * seed the device cache, start the game's service and measure what it did. A cached document has
 * to be stored before the code under test reads its values.
 */
#include "tests/core/Update2023Fixture.h"

#include "engine/core/GameObject.h"
#include "engine/services/RemoteConfigCache.h"

#include <memory>
#include <optional>

void Update2023Fixture::SetUp() {
    HeadlessFixture::SetUp();
    log_.Clear();
    auto remote = std::make_unique<engine::ScriptedRemoteConfig>();
    // Ownership moves to RemoteConfig on the next line, so this pointer is good only while that
    // service stays installed.
    remote_ = remote.get();
    engine::RemoteConfig::Install(std::move(remote));
}

void Update2023Fixture::TearDown() {
    HeadlessFixture::TearDown();
    engine::RemoteConfig::Install(nullptr);
}

void Update2023Fixture::CacheFromEarlierRun(std::string_view document) {
    std::string error;
    std::optional<engine::RemoteConfigDocument> parsed = engine::RemoteConfigDocument::Parse(document, error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_TRUE(engine::RemoteConfigCache::Store(*parsed));
}

Update2023& Update2023Fixture::StartService() {
    return *engine::GameObject::Create("Update2023")->AddComponent<Update2023>();
}

std::vector<double> Update2023Fixture::FetchIntervals() const {
    const std::vector<double>& times = remote_->FetchTimes();
    std::vector<double> intervals;
    // n fetches give n - 1 intervals; none or one gives an empty list.
    for (std::size_t i = 1; i < times.size(); ++i) {
        intervals.push_back(times[i] - times[i - 1]);
    }
    return intervals;
}

int Update2023Fixture::LoggedCount(std::string_view part) const {
    int count = 0;
    for (const engine::LogLine& line : log_.Lines()) {
        count += line.text.find(part) != std::string::npos ? 1 : 0;
    }
    return count;
}
