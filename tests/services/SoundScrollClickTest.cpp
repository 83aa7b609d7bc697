// The scroll click: one "OLD-CLICK" on channel 3 per 30 units moved from the last click while the pointer
// is held, no more often than every 0.07 seconds.
#include "MusicFixture.h"
#include "engine/core/GameObject.h"
#include "services/music/ScrollSound.h"

namespace musictest {
namespace {

class SoundScrollClickTest : public MusicFixture {
protected:
    void SetUp() override {
        MusicFixture::SetUp();
        content_ = engine::GameObject::Create("Content");
        scroll_ = content_->AddComponent<ScrollSound>();
        RunFrames(1); // Start records the position
    }
    void MoveBy(float dy) {
        engine::Vector3 at = content_->transform().localPosition();
        at.y += dy;
        content_->transform().SetLocalPosition(at);
        RunFrames(1);
    }
    int Clicks() { return static_cast<int>(Calls(engine::AudioCallKind::Play, "OLD-CLICK").size()); }

    engine::GameObject* content_ = nullptr;
    ScrollSound* scroll_ = nullptr;
};

TEST_F(SoundScrollClickTest, ClicksEveryThirtyUnitsFromTheLastClickWhileHeld) {
    input().PointerDown(frame() + 1, {100, 100});
    MoveBy(29);
    EXPECT_EQ(Clicks(), 0);
    MoveBy(1);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(player().fourthSoundEffectsSource->voiceCount(), 1);
    // For the five frames that 0.07 s takes nothing sounds, however far the content moves.
    MoveBy(40);
    MoveBy(40);
    MoveBy(40);
    MoveBy(0);
    MoveBy(0);
    EXPECT_EQ(Clicks(), 1);
    MoveBy(0);
    EXPECT_EQ(Clicks(), 2);
    EXPECT_EQ(scroll_->recordedLocalPosition.y, 150.0f);
}

TEST_F(SoundScrollClickTest, NoClicksWithoutThePointerOrWhileTheObjectDependedOnIsHidden) {
    // Content that glides on after the finger lifted stays quiet.
    MoveBy(100);
    EXPECT_EQ(Clicks(), 0);

    engine::GameObject* list = engine::GameObject::Create("List");
    scroll_->dependsOnObject = list;
    scroll_->requireTap = false;
    list->SetActive(false);
    MoveBy(100);
    EXPECT_EQ(Clicks(), 0);
    list->SetActive(true);
    MoveBy(0);
    EXPECT_EQ(Clicks(), 1);
}

} // namespace
} // namespace musictest
