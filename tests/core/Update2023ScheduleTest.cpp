/*
 * Checks when the service fetches its remote configuration and which values it answers with
 * meanwhile. Each test scripts the replies or fills the cache, starts the service, runs simulated
 * seconds, and then compares the gaps between fetches and the number of log lines. The cache and
 * the script must be set before StartService, because the first fetch goes out at once.
 */
#include "core/config/Update2023.h"
#include "engine/core/GameObject.h"
#include "tests/core/Update2023Fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr const char* kDefaultLine = "[4.0.0] [RemoteConfig] No settings loaded this session; using default values.";
constexpr const char* kCachedLine =
    "[4.0.0] [RemoteConfig] No settings loaded this session; using cached values from a previous session.";
constexpr const char* kFreshLine = "[4.0.0] [RemoteConfig] New settings loaded this session for the first time!";

// Extra intervals are allowed; only the expected ones are compared, from the start. A failed size
// check leaves this function but not the calling test.
void ExpectIntervals(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_GE(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-3) << "interval " << i;
    }
}

class Update2023ScheduleTest : public Update2023Fixture {};

} // namespace

TEST_F(Update2023ScheduleTest, WithoutNetworkOrCacheDefaultsHoldAndFetchesComeEveryTenSeconds) {
    StartService();
    // Fetches fall at 0, 10, 20, 30 and 40 seconds: four intervals, and one log line for each of
    // the five replies.
    RunSeconds(45);
    ExpectIntervals(FetchIntervals(), {10, 10, 10, 10});
    EXPECT_EQ(remote().FetchTimes().front(), 0.0) << "the first fetch goes out when the service starts";
    EXPECT_EQ(remote().environment(), "production");
    EXPECT_EQ(LoggedCount(kDefaultLine), 5);
    EXPECT_EQ(Update2023::GetInt("system-grass-offset", -2), -2);
}

TEST_F(Update2023ScheduleTest, CacheOfAnEarlierRunAnswersFromTheFirstFrame) {
    CacheFromEarlierRun(R"({"system-grass-offset": 7, "system-multiplayer": true})");
    // GetInt is static and reads the installed configuration, so it needs no service object.
    EXPECT_EQ(Update2023::GetInt("system-grass-offset", 0), 7) << "before the service object exists";
    StartService();
    EXPECT_TRUE(Update2023::GetBool("system-multiplayer", false)) << "before the first fetch completes";
    RunSeconds(25);
    ExpectIntervals(FetchIntervals(), {10, 10});
    EXPECT_EQ(LoggedCount(kCachedLine), 3);
    EXPECT_EQ(Update2023::GetInt("system-grass-offset", 0), 7);
}

TEST_F(Update2023ScheduleTest, FreshConfigurationThenLostConnectionGivesThirtySeconds) {
    // The listed answers are used up in order; the second argument answers every fetch after them.
    remote().ScriptFetches({Fresh(R"({"system-grass-offset": 3})")}, Unreachable());
    Update2023& service = StartService();
    // Fetches fall at 0, 10, 130, 160 and 190. The first reply is fresh and the other four fail,
    // which gives one fresh line and four cached ones by 195.
    RunSeconds(195);
    // The wait after a fetch takes the interval the previous reply left: 10 (none yet), 120 (fresh),
    // then 30 for every failure once a fresh configuration has arrived.
    ExpectIntervals(FetchIntervals(), {10, 120, 30, 30});
    EXPECT_TRUE(service.FetchedConfigOnce);
    EXPECT_EQ(LoggedCount(kFreshLine), 1);
    EXPECT_EQ(LoggedCount(kCachedLine), 4);
    EXPECT_EQ(Update2023::GetInt("system-grass-offset", 0), 3);
}

TEST_F(Update2023ScheduleTest, ForceUpdateShortensOnlyTheWaitAfterTheNextFetch) {
    remote().ScriptFetches({}, Fresh());
    StartService();
    RunSeconds(60);
    Update2023::ForceUpdate();
    RunSeconds(200);
    // The wait in progress (10 to 130) runs out; the fetch at 130 is followed by 0.5 s, and its reply
    // sets 120 again.
    ExpectIntervals(FetchIntervals(), {10, 120, 0.5, 120});
    EXPECT_EQ(LoggedCount(kFreshLine), 1) << "the first-time line comes once per run";
}

TEST_F(Update2023ScheduleTest, FailedFetchesKeepTheGameGoing) {
    struct Case {
        const char* name;
        Answer answer;
        bool cached;
        int grassOffset;
        int completions; // by 35 s: an unanswered fetch completes only at its 10-second time-out
    };
    // Fetches go out at 0, 10, 20 and 30 whatever the reply. Answered ones have all completed by
    // 35, giving 4; a hanging one takes 10 seconds, so the fetch of 30 is still open and the count
    // is 3.
    const std::vector<Case> cases = {
        {"no reply (time-out)", {Outcome::Hang, "", 0.0f}, false, -1, 3},
        {"not JSON", {Outcome::Succeed, "<html>502</html>", 0.0f}, false, -1, 4},
        {"not an object", {Outcome::Succeed, "[7]", 0.0f}, true, 7, 4},
        {"no reply, cached", {Outcome::Hang, "", 0.0f}, true, 7, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own engine, log and script. Tearing down first closes the set-up
        // gtest made, and gtest's final tear-down closes the last one made here.
        TearDown();
        SetUp();
        if (c.cached) {
            CacheFromEarlierRun(R"({"system-grass-offset": 7})");
        }
        remote().ScriptFetches({}, c.answer);
        StartService();
        RunSeconds(35);
        ExpectIntervals(FetchIntervals(), {10, 10, 10});
        EXPECT_EQ(LoggedCount(c.cached ? kCachedLine : kDefaultLine), c.completions);
        EXPECT_EQ(Update2023::GetInt("system-grass-offset", -1), c.grassOffset);
    }
}

TEST_F(Update2023ScheduleTest, DestroyedServiceStopsFetchingAndForceUpdateDoesNothing) {
    Update2023::ForceUpdate();
    EXPECT_FALSE(Update2023::Instance) << "no service object yet";
    Update2023& service = StartService();
    EXPECT_EQ(Update2023::Instance.get(), &service);
    RunSeconds(15);
    // ForceUpdate before the object existed changed nothing.
    ExpectIntervals(FetchIntervals(), {10});

    // Frames have to run after Destroy before the instance is checked.
    engine::GameObject::Destroy(&service.gameObject());
    RunSeconds(1);
    EXPECT_FALSE(Update2023::Instance);
    Update2023::ForceUpdate();
    // Counted after the ForceUpdate call, so a fetch that either a leftover timer or that call
    // caused in the next 30 seconds would show.
    const std::size_t fetches = remote().FetchTimes().size();
    RunSeconds(30);
    EXPECT_EQ(remote().FetchTimes().size(), fetches);
}
