#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/routine/Routines.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::Routines;
using engine::Task;
using engine::Time;
using engine::UnscaledSeconds;

namespace {

// A sign-in attempt that never answers.
Routine Hang() {
    while (true) {
        co_await NextFrame{};
    }
}

using TaskTest = HeadlessFixture;

TEST_F(TaskTest, RealTimeLimitCancelsAnAttemptAndTheCallerRetriesAfterAPause) {
    int attempts = 0;
    int retriesAt[3] = {};
    auto service = [&]() -> Routine {
        while (attempts < 3) {
            Task attempt = Routines::Run(Hang(), 10.0f);
            co_await attempt;
            if (attempt.IsCancelled()) {
                retriesAt[attempts++] = Time::frameCount();
                co_await UnscaledSeconds{5.0f};
            }
        }
    };
    Time::SetTimeScale(0.0f); // a paused game does not hold the service back
    Task task = Routines::Run(service());
    RunFrames(3 * 15 * 60 + 5);
    EXPECT_TRUE(task.IsDone());
    EXPECT_FALSE(task.IsCancelled());
    // Each attempt is cut after 600 frames, then 300 frames pass before the next one starts.
    EXPECT_EQ(retriesAt[0], 600);
    EXPECT_EQ(retriesAt[1], 1500);
    EXPECT_EQ(retriesAt[2], 2400);
}

TEST_F(TaskTest, TaskBoundToAnObjectEndsWhenTheObjectIsDestroyed) {
    GameObject* service = GameObject::Create("Update2023");
    Task bound = Routines::Run(Hang(), 0.0f, service);
    Task free = Routines::Run(Hang());
    RunFrames(5);
    EXPECT_FALSE(bound.IsDone());
    GameObject::Destroy(service);
    RunFrames(2);
    EXPECT_TRUE(bound.IsCancelled());
    EXPECT_FALSE(free.IsDone());
}

TEST_F(TaskTest, TaskBoundToAnObjectAlreadyGoneNeverRuns) {
    GameObject* service = GameObject::Create("Gone");
    engine::Ref<engine::Object> ref(service);
    GameObject::Destroy(service);
    RunFrames(1);
    bool ran = false;
    auto body = [&]() -> Routine {
        ran = true;
        co_return;
    };
    Task task = Routines::Run(body(), 0.0f, ref);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(task.IsCancelled());
}

TEST_F(TaskTest, ShutdownFreesTasksThatNeverEnd) {
    Routines::Run(Hang());
    RunFrames(1);
    EXPECT_EQ(Routines::RunningCount(), 1);
    // TearDown shuts the engine down; the leak checker fails the run if the frame is not freed.
}

} // namespace
