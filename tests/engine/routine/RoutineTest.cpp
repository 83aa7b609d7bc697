/*
 * Steps coroutines frame by frame through the headless engine and checks when they resume and what
 * ends them. Routines::Start ties a routine to a Host component and runs it up to its first wait;
 * after that it moves on only inside RunFrames. The returned Task reports whether it ended or was
 * cancelled. Bodies are mostly lambdas that capture by reference, and a coroutine reaches its
 * captures through the lambda object, so that object and the captured locals must outlive any
 * routine that still uses them.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/LogCapture.h"
#include "engine/routine/Routines.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::Routines;
using engine::Task;
using engine::Time;
using engine::UnscaledSeconds;

namespace {

// Needs no behaviour of its own; it serves as the component that owns a routine.
class Host : public engine::Behaviour<Host> {};

// Stands in for an HTTP request: done once the test says so.
struct FakeRequest {
    bool done = false;
    // This method is all an object needs to be awaited; the waiting routine goes on once it
    // returns true.
    bool IsDone() const { return done; }
};

class RoutineTest : public HeadlessFixture {
protected:
    // Each call creates a separate object, so a test can hide or destroy one owner without
    // touching the others.
    Host* NewHost() { return GameObject::Create("Host")->AddComponent<Host>(); }
    // Adds the frame number to the text, so one comparison checks both order and timing: "next@1"
    // means resumed in frame 1.
    void Mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(Time::frameCount())); }
    std::vector<std::string> marks;
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenOncePerFrame) {
    auto body = [this]() -> Routine {
        Mark("begin");
        co_await NextFrame{};
        Mark("next");
        co_await NextFrame{};
        Mark("end");
    };
    Task task = Routines::Start(*NewHost(), body());
    EXPECT_EQ(marks, (std::vector<std::string>{"begin@0"}));
    // Two frames would be enough to finish; the third shows that nothing runs after the end.
    RunFrames(3);
    EXPECT_EQ(marks, (std::vector<std::string>{"begin@0", "next@1", "end@2"}));
    EXPECT_TRUE(task.IsDone());
    EXPECT_FALSE(task.IsCancelled());
}

TEST_F(RoutineTest, UnscaledSecondsIgnoreTheTimeScale) {
    const int frames = 30; // to wait 0.5 s at 60 frames per second
    // At scale 2 a scaled wait would be over after 15 frames, and at 0 it would never end, so 30
    // frames in each case shows that the scale is ignored.
    for (const float timeScale : {1.0f, 0.5f, 2.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        Time::SetTimeScale(timeScale);
        RunFrames(1); // the scale applies from the next frame on
        const int start = frame();
        bool resumed = false;
        auto body = [&]() -> Routine {
            co_await UnscaledSeconds{0.5f};
            resumed = true;
        };
        Routines::Start(*NewHost(), body());
        // One frame short of the wait, to catch a routine that resumes too early; the next single
        // frame must then resume it.
        RunFrames(frames - 1);
        EXPECT_FALSE(resumed) << "at frame " << frame() - start;
        RunFrames(1);
        EXPECT_TRUE(resumed);
    }
}

TEST_F(RoutineTest, AwaitsAnythingWithIsDoneByReferenceOrSharedPointer) {
    FakeRequest local;
    auto shared = std::make_shared<FakeRequest>();
    auto body = [&]() -> Routine {
        co_await local;
        Mark("local");
        co_await shared;
        Mark("shared");
        FakeRequest already{true};
        co_await already; // done at once: no frame passes
        Mark("already");
    };
    Routines::Start(*NewHost(), body());
    // Neither request is done, so five frames pass without a mark. Setting local then lets frame 6
    // resume the routine, and setting shared does the same for frame 7, where "already" follows
    // without a further frame.
    RunFrames(5);
    EXPECT_TRUE(marks.empty());
    local.done = true;
    RunFrames(1);
    shared->done = true;
    RunFrames(1);
    EXPECT_EQ(marks, (std::vector<std::string>{"local@6", "shared@7", "already@7"}));
}

TEST_F(RoutineTest, NestedRoutineRunsInsideAndItsCallerGoesOnWhenItEnds) {
    auto inner = [this](int n) -> Routine {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
        }
        Mark("inner");
    };
    auto outer = [&]() -> Routine {
        // As inner(0) never waits, both it and the code after it run within Start, in frame 0.
        co_await inner(0); // ends without waiting
        Mark("after-empty");
        // Begins in frame 0 and waits twice, so it ends in frame 2. The caller resumes in that
        // same frame, not one later.
        co_await inner(2);
        Mark("outer");
    };
    Task task = Routines::Start(*NewHost(), outer());
    RunFrames(3);
    EXPECT_EQ(marks, (std::vector<std::string>{"inner@0", "after-empty@0", "inner@2", "outer@2"}));
    EXPECT_TRUE(task.IsDone());
}

TEST_F(RoutineTest, StopsWithItsOwnerDestroyedOrDeactivated) {
    struct Resource {
        // Points to a static counter, because the destructor of the routine left running writes to
        // it after the test body has returned.
        int* freed;
        ~Resource() { ++*freed; }
    };
    // The routine left running is freed in TearDown, after this body's locals are gone.
    static int freed;
    static int steps;
    // Statics keep their values if the test is run again in the same process, so they are set back
    // here.
    freed = steps = 0;
    auto body = [&]() -> Routine {
        // Lives in the coroutine's frame, so its destructor runs when that frame is freed and
        // counts the release.
        Resource held{&freed};
        while (true) {
            ++steps;
            co_await NextFrame{};
        }
    };
    Host* destroyed = NewHost();
    Host* hidden = NewHost();
    Host* disabled = NewHost();
    Task a = Routines::Start(*destroyed, body());
    Task b = Routines::Start(*hidden, body());
    Task c = Routines::Start(*disabled, body());
    RunFrames(2);
    GameObject::Destroy(&destroyed->gameObject());
    hidden->gameObject().SetActive(false);
    hidden->gameObject().SetActive(true); // coming back does not revive it
    disabled->SetEnabled(false);          // a disabled component keeps its routines
    RunFrames(3);
    EXPECT_TRUE(a.IsCancelled());
    EXPECT_TRUE(b.IsCancelled());
    EXPECT_FALSE(c.IsDone());
    EXPECT_EQ(freed, 2);
    // Each of the three routines steps once at the start and once in each of two frames, which
    // makes 9. Then only the disabled host's routine goes on, for 3 more frames, which makes 12.
    EXPECT_EQ(steps, 3 * 3 + 3);
    EXPECT_EQ(Routines::RunningCount(), 1);
}

TEST_F(RoutineTest, DoesNotStartOnAnInactiveObject) {
    engine::LogCapture logs;
    Host* host = NewHost();
    host->gameObject().SetActive(false);
    bool ran = false;
    auto body = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // Calling body() only creates the routine. None of its code runs before Start, so a refused
    // start leaves ran false.
    Task task = Routines::Start(*host, body());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
}

// A routine earlier in the step hides or destroys the owner of one resumed later in the same step: the
// later one must not run again, not even once.
TEST_F(RoutineTest, DoesNotResumeAfterAnEarlierRoutineOfTheStepHidOrDestroyedItsOwner) {
    struct Case {
        const char* name;
        void (*end)(Host& victim);
    };
    const Case cases[] = {
        {"hidden", [](Host& victim) { victim.gameObject().SetActive(false); }},
        {"destroyed", [](Host& victim) { GameObject::Destroy(&victim.gameObject()); }},
        {"component destroyed", [](Host& victim) { GameObject::Destroy(&victim); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host* killer = NewHost();
        Host* victim = NewHost();
        int victimSteps = 0;
        // Both lambdas capture nothing and get pointers as parameters, which are copied into the
        // coroutine frame, so these routines do not depend on the lambda objects.
        auto kill = [](Host* target, void (*end)(Host&)) -> Routine {
            co_await NextFrame{};
            end(*target);
        };
        auto count = [](int* steps) -> Routine {
            while (true) {
                co_await NextFrame{};
                // Counts only after the wait, so a single wrong resume would already show as 1.
                ++*steps;
            }
        };
        // The order of the two starts matters: the killer must be resumed before the victim in the
        // same step for the case to arise.
        Task first = Routines::Start(*killer, kill(victim, c.end));
        Task second = Routines::Start(*victim, count(&victimSteps));
        RunFrames(2);
        EXPECT_EQ(victimSteps, 0);
        EXPECT_TRUE(second.IsCancelled());
    }
}

TEST_F(RoutineTest, StartOnAComponentNotYetAttachedIsRefusedWithALogLine) {
    engine::LogCapture logs;
    // Built directly and not through AddComponent, so it has no game object that could carry a
    // routine.
    Host loose;
    bool ran = false;
    auto body = [&]() -> Routine {
        ran = true;
        co_return;
    };
    Task task = Routines::Start(loose, body());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
}

TEST_F(RoutineTest, StopFromOutsideAndFromInside) {
    Host* host = NewHost();
    int steps = 0;
    auto counting = [&]() -> Routine {
        while (true) {
            ++steps;
            co_await NextFrame{};
        }
    };
    Task outside = Routines::Start(*host, counting());
    RunFrames(2);
    outside.Stop();
    RunFrames(2);
    // One step at the start and one in each of two frames; the two frames after Stop add none.
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(outside.IsCancelled());

    // Declared before the lambda that uses it and filled only when Start returns. That is why the
    // routine waits a frame before calling Stop: during Start this would still be an empty task.
    Task inside;
    bool ranOn = false;
    bool resumedAfterStop = false;
    auto selfStopping = [&]() -> Routine {
        co_await NextFrame{};
        inside.Stop();
        ranOn = true; // runs on to its next wait
        co_await NextFrame{};
        resumedAfterStop = true;
    };
    inside = Routines::Start(*host, selfStopping());
    RunFrames(3);
    EXPECT_TRUE(ranOn);
    EXPECT_FALSE(resumedAfterStop);
    EXPECT_TRUE(inside.IsCancelled());
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndStopsWithItsCallers) {
    engine::LogCapture logs;
    bool callerWentOn = false;
    auto failing = []() -> Routine {
        // Waiting first makes the exception arise during a frame step and not inside Start.
        co_await NextFrame{};
        throw std::runtime_error("bad reply");
    };
    auto caller = [&]() -> Routine {
        co_await failing();
        callerWentOn = true;
    };
    Task task = Routines::Start(*NewHost(), caller());
    RunFrames(2);
    // The task belongs to the outer routine, so the failure of the inner one has cancelled the
    // whole chain.
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_FALSE(callerWentOn);
    EXPECT_TRUE(logs.Contains("bad reply"));
}

} // namespace
