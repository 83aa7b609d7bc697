/*
 * Pins down when components receive their lifecycle callbacks: at creation, on activation, through
 * each frame and at destruction. The main probe writes every callback with its label and frame
 * number into a log owned by the fixture, so both order and timing are compared at once. Two
 * smaller probes, one that throws and one that counts, show how a failing or disabled component
 * affects updates. Frame 0 in the log means that the callback ran inside the creating call, before
 * any frame.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/LogCapture.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using engine::GameObject;

namespace {

// Writes "<label>:<callback>@<frame>" for every lifecycle call, and what `value` was at Awake and Start.
class Recorder : public engine::Behaviour<Recorder> {
public:
    // Only a pointer to the log is kept, so the log has to outlive the component, including its
    // OnDisable and OnDestroy calls.
    Recorder(std::vector<std::string>& log, std::string label) : log_(&log), label_(std::move(label)) {}

    // Written into the Awake and Start entries to show which of the two sees a field that was
    // assigned after AddComponent returned.
    int value = 0;

    void Awake() override { Note("Awake(" + std::to_string(value) + ")"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start(" + std::to_string(value) + ")"); }
    void Update() override {
        if (logUpdates) {
            Note("Update");
        }
    }
    void LateUpdate() override {
        if (logUpdates) {
            Note("LateUpdate");
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Switched off where a test looks only at activation, so that per-frame entries do not fill
    // the log.
    bool logUpdates = true;

private:
    void Note(const std::string& what) {
        log_->push_back(label_ + ":" + what + "@" + std::to_string(engine::Time::frameCount()));
    }
    std::vector<std::string>* log_;
    std::string label_;
};

class Thrower : public engine::Behaviour<Thrower> {
public:
    void Update() override { throw std::runtime_error("broken screen"); }
};

class Counter : public engine::Behaviour<Counter> {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// The log lives in the fixture: objects left at the end of a test are destroyed in TearDown and still write.
class LifecycleTest : public HeadlessFixture {
protected:
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, AwakeAtOnceStartNextFrameAfterFieldsThenUpdateAndDestroyAtEndOfFrame) {
    GameObject* object = GameObject::Create("Screen");
    auto* recorder = object->AddComponent<Recorder>(log, "r");
    recorder->value = 7; // set by the opener after adding, as screens do
    RunFrames(2);
    // Asked for between frames 2 and 3. Frame 3 therefore holds only OnDisable and OnDestroy, with
    // no Update or LateUpdate before them.
    GameObject::Destroy(object);
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake(0)@0", "r:OnEnable@0", "r:Start(7)@1", "r:Update@1",
                                             "r:LateUpdate@1", "r:Update@2", "r:LateUpdate@2",
                                             // no Update once the destroy is asked for
                                             "r:OnDisable@3", "r:OnDestroy@3"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsWithAwakeAndStartUntilActivated) {
    GameObject* parent = GameObject::Create("Parent");
    // The parent goes inactive before the child exists, so the child is never active in the
    // hierarchy and AddComponent must not wake the recorder.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", &parent->transform());
    auto* recorder = child->AddComponent<Recorder>(log, "c");
    recorder->logUpdates = false;
    RunFrames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());

    // Activation runs Awake and OnEnable at once, still on frame 2, while Start waits for the next
    // frame.
    parent->SetActive(true);
    RunFrames(1);
    // Both switches happen between frames, yet each reaches the component immediately. Only
    // OnDisable and OnEnable repeat; Awake and Start happen once in a component's life.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake(0)@2", "c:OnEnable@2", "c:Start(0)@3", "c:OnDisable@3",
                                             "c:OnEnable@3"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButKeepsItsObjectAlive) {
    GameObject* object = GameObject::Create("Thing");
    auto* counter = object->AddComponent<Counter>();
    RunFrames(2);
    counter->SetEnabled(false);
    RunFrames(3);
    // Two updates from the first two frames and none from the three disabled ones. Enabling it
    // again resumes counting at the next frame.
    EXPECT_EQ(counter->updates, 2);
    counter->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(counter->updates, 3);
}

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndOtherComponentsStillRun) {
    engine::LogCapture logs;
    GameObject::Create("Broken")->AddComponent<Thrower>();
    auto* counter = GameObject::Create("Fine")->AddComponent<Counter>();
    RunFrames(3);
    // One update for each of the three frames: an exception from one component does not end the
    // update pass for the others.
    EXPECT_EQ(counter->updates, 3);
    EXPECT_TRUE(logs.Contains("broken screen"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : engine::Behaviour<Spawner> {
        Counter* spawned = nullptr;
        void Update() override {
            // The guard keeps it to a single spawn, made while the engine is in the middle of its
            // update pass.
            if (!spawned) {
                spawned = gameObject().AddComponent<Counter>();
            }
        }
    };
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Spawner>();
    RunFrames(1);
    ASSERT_NE(spawner->spawned, nullptr);
    // The new component is left out of the pass that created it, so it has no update in its first
    // frame and exactly one after the next.
    EXPECT_EQ(spawner->spawned->updates, 0);
    RunFrames(1);
    EXPECT_EQ(spawner->spawned->updates, 1);
}

} // namespace
