/*
 * Checks how Log hands its lines to listeners, both plain ones added by id and the LogCapture
 * helper, which gathers lines while it is in scope. Listeners belong to the whole log, so each
 * test removes the ones it adds.
 */
#include "engine/log/Log.h"

#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace engine {
namespace {

TEST(LogTest, CaptureReceivesLinesWithLevelsAndPrefixesVerbatim) {
    LogCapture capture;
    Log::Info("[PCSaveStorage] - probing");
    Log::Warning("Didn't find support IDs array");
    Log::Error("[MobileSavingUtility] write failed");

    const std::vector<LogLine> lines = capture.Lines();
    // A wrong count ends the test here, because the indexing below would read past the end.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "[PCSaveStorage] - probing");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_TRUE(capture.Contains("support IDs"));
    EXPECT_FALSE(capture.Contains("nothing like this"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST(LogTest, RemovedListenerHearsNothingMore) {
    int heard = 0;
    const int id = Log::AddListener([&heard](const LogLine&) { ++heard; });
    Log::Info("one");
    Log::RemoveListener(id);
    Log::Info("two");
    EXPECT_EQ(heard, 1);
}

// One listener throws and another logs from inside its own call; neither may keep the outer line
// from the capture.
TEST(LogTest, ThrowingOrLoggingListenerDoesNotStopDeliveryOrRecurse) {
    int reentries = 0;
    const int thrower = Log::AddListener([](const LogLine&) { throw std::runtime_error("listener fault"); });
    const int logger = Log::AddListener([&reentries](const LogLine&) {
        ++reentries;
        Log::Info("logged from inside a listener");
    });
    LogCapture capture;
    Log::Info("outer");
    Log::RemoveListener(thrower);
    Log::RemoveListener(logger);

    // The logger hears "outer" once. The line it logs in turn reaches neither itself nor the
    // capture, which is what stops endless recursion.
    EXPECT_EQ(reentries, 1);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "outer");
}

TEST(LogTest, LinesFromSeveralThreadsAllArrive) {
    // Echo is a setting of the whole log, so it is turned back on below.
    Log::SetEcho(false);
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) {
                Log::Info("worker line");
            }
        });
    }
    // Joined before counting, so that all lines are in; destroying a thread that was not joined
    // would also end the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    Log::SetEcho(true);
    // Four threads with 50 lines each make 200, so a single lost line fails the test.
    EXPECT_EQ(capture.Count(LogLevel::Info), 200);
}

} // namespace
} // namespace engine
