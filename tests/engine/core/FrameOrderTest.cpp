/*
 * Runs whole frames without a display and checks two things: the order in which callbacks, delayed
 * calls and frame systems run, and how the clocks advance. Component callbacks and registered
 * systems append their names to one list through a shared pointer, so a single comparison shows
 * how they interleave. The fixture points that pointer at its own list only while a test is
 * running.
 */
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/LogCapture.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using engine::FramePhase;
using engine::GameObject;
using engine::Time;

namespace {

std::vector<std::string>* steps = nullptr; // frame systems stay registered: they note only during the test
bool throwOnce = false;

void Note(const std::string& what) {
    if (steps) {
        steps->push_back(what);
    }
}

class Stepper : public engine::Behaviour<Stepper> {
public:
    Stepper() { RegisterInvokable("Invoked", &Stepper::Invoked); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // A zero delay still goes through the delayed-call step: the call is expected after Update
        // has returned but before the frame systems of the Update phase.
        Invoke("Invoked", 0.0f);
        engine::Application::AtEndOfFrame([] { Note("EndOfFrame"); });
    }
    void Invoked() { Note("Invoke"); }
    void LateUpdate() override {
        Note("LateUpdate");
        // Destruction is deferred, so OnDestroy comes last, even after the end-of-frame callback
        // queued in Update.
        GameObject::Destroy(this);
    }
    void OnDestroy() override { Note("OnDestroy"); }
};

class FrameOrderTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // A static local registers the systems once per process. They outlive each test, so
        // registering again for the second test would note every step twice.
        static const bool registered = [] {
            // Registered out of order on purpose: the phase and the order number decide.
            engine::RegisterFrameSystem(FramePhase::Late, 0, [] { Note("Late"); });
            engine::RegisterFrameSystem(FramePhase::Tweens, 0, [] { Note("Tweens"); });
            engine::RegisterFrameSystem(FramePhase::Update, 5, [] { Note("Update system 5"); });
            engine::RegisterFrameSystem(FramePhase::Update, -5, [] { Note("Update system -5"); });
            engine::RegisterFrameSystem(FramePhase::Early, 0, [] { Note("Early"); });
            engine::RegisterFrameSystem(FramePhase::Early, 1, [] {
                // The flag is cleared before the throw, so only one frame fails. With order 1 this
                // runs after the system that notes "Early".
                if (std::exchange(throwOnce, false)) {
                    throw std::runtime_error("bad poll");
                }
            });
            return true;
        }();
        (void)registered;
        steps = &noted;
    }
    void TearDown() override {
        // The list belongs to the fixture object of one test, so the pointer is dropped before the
        // base teardown and cannot dangle into the next test.
        steps = nullptr;
        HeadlessFixture::TearDown();
    }
    std::vector<std::string> noted;
};

TEST_F(FrameOrderTest, OneFrameRunsEveryStepInTheDocumentedOrder) {
    engine::LogCapture logs;
    throwOnce = true;
    GameObject::Create("Stepper")->AddComponent<Stepper>();
    RunFrames(1);
    EXPECT_EQ(noted,
              (std::vector<std::string>{"Early", "Start", "Update", "Invoke", "Update system -5", "Update system 5",
                                        "Tweens", "LateUpdate", "Late", "EndOfFrame", "OnDestroy"}));
    EXPECT_TRUE(logs.Contains("bad poll")); // a throwing system is logged; the frame went on
}

TEST_F(FrameOrderTest, ClocksAdvanceByFixedStepsAndFollowTheTimeScale) {
    RunFrames(30);
    EXPECT_EQ(Time::frameCount(), 30);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-5f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 60.0f, 1e-7f);
    Time::SetTimeScale(0.5f);
    RunFrames(30);
    // The first 30 frames gave 0.5 s; the next 30 at half speed add 30 * 0.5 / 60 = 0.25 s. The
    // unscaled clocks count all 60 frames as 1 s.
    EXPECT_NEAR(Time::time(), 0.75f, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-5f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-5f);
    EXPECT_NEAR(Time::deltaTime(), 0.5f / 60.0f, 1e-7f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60.0f, 1e-7f);

    engine::LogCapture logs;
    // A negative scale is clamped to zero and logged as one error, so time can stop but not run
    // backwards.
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
}

} // namespace
