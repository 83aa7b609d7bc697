// The play-time counter: whole seconds of game time on the live save, the fraction carried over.
#include "core/save/PlaytimeCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/core/SaveDataFixture.h"

class PlayTimeTest : public SaveDataFixture {
protected:
    static PlaytimeCounter* MakeCounter() {
        return engine::GameObject::Create("PlaytimeCounter")->AddComponent<PlaytimeCounter>();
    }
};

TEST_F(PlayTimeTest, CountsWholeSecondsOfTheLiveSaveWithoutLosingTheFraction) {
    PlaytimeCounter* counter = MakeCounter();
    RunFrames(90); // no live save: nothing counts
    EXPECT_FLOAT_EQ(counter->timer, 0.0f);

    VelkSaveData::current = NewGame();
    RunFrames(150);
    EXPECT_EQ(VelkSaveData::current->playtimeSeconds, 2);

    // Game time follows the time scale. At 0.75 s a frame, four frames are three seconds; dropping what
    // lies beyond each second would count only two.
    engine::Time::SetTimeScale(45.0f);
    VelkSaveData::current->playtimeSeconds = 0;
    counter->timer = 0.0f;
    RunFrames(4);
    EXPECT_EQ(VelkSaveData::current->playtimeSeconds, 3);
    RunFrames(4);
    EXPECT_EQ(VelkSaveData::current->playtimeSeconds, 6);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(PlayTimeTest, OneCounterSurvivesAndASecondOneRemovesItself) {
    PlaytimeCounter* first = MakeCounter();
    RunFrames(1);
    EXPECT_EQ(PlaytimeCounter::instance.get(), first);
    MakeCounter();
    RunFrames(2);
    EXPECT_EQ(PlaytimeCounter::instance.get(), first);
    EXPECT_EQ(engine::GameObject::Find("PlaytimeCounter"), &first->gameObject());

    VelkSaveData::current = NewGame();
    RunFrames(66);
    EXPECT_EQ(VelkSaveData::current->playtimeSeconds, 1);
    engine::GameObject::Destroy(&first->gameObject());
    RunFrames(1);
    EXPECT_FALSE(PlaytimeCounter::instance);
}
