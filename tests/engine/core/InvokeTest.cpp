/*
 * Checks delayed calls made by method name: when they fire, how the time scale stretches them, and
 * what happens to pending calls when the object or component is switched off. The component under
 * test registers its methods under string names and stamps each call with the frame count. Since
 * the fixture steps 60 frames per second, a delay turns directly into an expected frame number.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/LogCapture.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::GameObject;

namespace {

// Records the frame of each delayed call by name.
class Delayed : public engine::Behaviour<Delayed> {
public:
    // Invoke finds a method by its string, so a method has to be registered here before it can be
    // called by delay.
    Delayed() {
        RegisterInvokable("LoadNextEvolution", &Delayed::LoadNextEvolution);
        RegisterInvokable("Close", &Delayed::Close);
    }
    std::vector<std::string> calls;
    void LoadNextEvolution() { calls.push_back("LoadNextEvolution@" + std::to_string(engine::Time::frameCount())); }
    void Close() { calls.push_back("Close@" + std::to_string(engine::Time::frameCount())); }
};

using InvokeTest = HeadlessFixture;

TEST_F(InvokeTest, SeveralPendingCallsFireInTimeOrderIncludingRepeats) {
    auto* delayed = GameObject::Create("Screen")->AddComponent<Delayed>();
    delayed->Invoke("Close", 1.0f);
    delayed->Invoke("LoadNextEvolution", 0.5f);
    // Queued out of time order, and the second request for the same method does not replace the
    // first. At 60 frames per second, 0.25 s, 0.5 s and 1 s fall on frames 15, 30 and 60.
    delayed->Invoke("LoadNextEvolution", 0.25f);
    EXPECT_TRUE(delayed->IsInvoking("Close"));
    RunFrames(60);
    EXPECT_EQ(delayed->calls, (std::vector<std::string>{"LoadNextEvolution@15", "LoadNextEvolution@30", "Close@60"}));
    EXPECT_FALSE(delayed->IsInvoking());
}

TEST_F(InvokeTest, DelayFollowsTheTimeScale) {
    struct Case {
        float timeScale;
        int framesToFire; // a 1 s delay at 60 frames per second
    };
    for (const Case c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{0.5f, 120}}) {
        SCOPED_TRACE(c.timeScale);
        auto* delayed = GameObject::Create("Screen")->AddComponent<Delayed>();
        engine::Time::SetTimeScale(c.timeScale);
        // The frame counter runs on from case to case, so the expected frame is relative: the
        // calls land on frames 60, 90 and 210.
        const int start = frame();
        delayed->Invoke("Close", 1.0f);
        // Stopping one frame short proves that the call does not come early; the single frame
        // after it proves that it is not late.
        RunFrames(c.framesToFire - 1);
        EXPECT_TRUE(delayed->calls.empty());
        RunFrames(1);
        EXPECT_EQ(delayed->calls, (std::vector<std::string>{"Close@" + std::to_string(start + c.framesToFire)}));
    }
}

TEST_F(InvokeTest, PausedTimeHoldsTheCall) {
    auto* delayed = GameObject::Create("Screen")->AddComponent<Delayed>();
    engine::Time::SetTimeScale(0.0f);
    delayed->Invoke("Close", 0.1f);
    // 600 frames are ten unscaled seconds, far beyond the 0.1 s delay, yet the call stays pending
    // because scaled time stands still.
    RunFrames(600);
    EXPECT_TRUE(delayed->calls.empty());
    EXPECT_TRUE(delayed->IsInvoking("Close"));
}

TEST_F(InvokeTest, FiresWhileTheObjectIsInactiveOrTheComponentDisabled) {
    GameObject* object = GameObject::Create("Hidden");
    auto* delayed = object->AddComponent<Delayed>();
    delayed->Invoke("Close", 0.1f);
    delayed->Invoke("LoadNextEvolution", 0.2f);
    object->SetActive(false);
    RunFrames(6);
    // The first call has fired at frame 6 with the object inactive. Now the object comes back with
    // its component disabled, so the second call tests the other condition on its own.
    delayed->SetEnabled(false);
    object->SetActive(true);
    RunFrames(6);
    EXPECT_EQ(delayed->calls, (std::vector<std::string>{"Close@6", "LoadNextEvolution@12"}));
}

TEST_F(InvokeTest, UnknownMethodIsLoggedAndNothingIsPending) {
    engine::LogCapture logs;
    auto* delayed = GameObject::Create("Screen")->AddComponent<Delayed>();
    delayed->Invoke("NoSuchStep", 0.1f);
    EXPECT_FALSE(delayed->IsInvoking());
    EXPECT_TRUE(logs.Contains("NoSuchStep"));
}

} // namespace
